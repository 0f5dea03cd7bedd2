/*
 * Translates between DOS names and host paths by listing one directory per step. Locate and
 * DosNamesOf walk down from the root in opposite directions, and both go through List, which
 * attaches the DOS names. The names given are kept per directory in names_, which Lookup also
 * consults for entries no longer listed.
 */
#include "core/platform/dos/host_tree.h"

#include "core/platform/dos/dos_codes.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// A path that cannot be resolved, such as a missing one, is made absolute and has its dots removed
// as text, with links left as they are.
fs::path CanonicalOrAbsolute(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::canonical(path, error);
  if (!error) return canonical;
  return fs::absolute(path, error).lexically_normal();
}

// A failed status call counts as not read-only.
bool OwnerWriteClear(const fs::path& path) {
  std::error_code error;
  const fs::perms perms = fs::status(path, error).permissions();
  return !error && (perms & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

HostTree::HostTree(const fs::path& root) : root_(CanonicalOrAbsolute(root)) {}

// No components at all give the root itself.
HostDirectory HostTree::Locate(std::span<const std::string> components) {
  HostDirectory dir{kDosOk, root_, OwnerWriteClear(root_)};
  for (const std::string& name : components) {
    std::error_code error;
    const HostListing listing = List(dir.path, error);
    const DosEntry* entry = FindByDosName(listing.entries, name);
    if (error || entry == nullptr || !entry->isDirectory) return {kDosPathNotFound, {}, false};
    // For a link this is its target, so the next listing and its remembered names belong to the
    // real directory.
    dir.path = entry->hostPath;
    dir.readOnly = entry->readOnly;
  }
  return dir;
}

HostListing HostTree::List(const fs::path& dir, std::error_code& error) {
  HostListing listing = ReadHostDirectory(root_, dir, error);
  std::vector<std::string> hostNames;
  hostNames.reserve(listing.entries.size());
  for (const DosEntry& entry : listing.entries) hostNames.push_back(entry.hostName);
  // Names come back in the order of hostNames, so the index pairs each with its entry.
  const std::vector<std::string> dosNames = names_[dir].Assign(hostNames);
  for (std::size_t i = 0; i < dosNames.size(); ++i) listing.entries[i].dosName = dosNames[i];
  return listing;
}

NameLookup HostTree::Lookup(const fs::path& dir, std::string_view dosName, std::error_code& error) {
  const HostListing listing = List(dir, error);
  if (const DosEntry* entry = FindByDosName(listing.entries, dosName)) return {*entry, std::nullopt};
  // A name given before stands for the same host name, which is either
  // gone (and comes back under it) or hidden now.
  if (const std::string* holder = names_[dir].HolderOf(dosName)) {
    // Both fields stay empty here, which tells the caller that the name can be neither opened nor
    // created.
    if (listing.HidesHostName(*holder)) return {};
    return {std::nullopt, *holder};
  }
  if (listing.HidesDosName(dosName)) return {};
  return {std::nullopt, std::string(dosName)};
}

std::optional<std::vector<std::string>> HostTree::DosNamesOf(const fs::path& hostPath) {
  const fs::path target = CanonicalOrAbsolute(hostPath);
  if (!IsInside(root_, target)) return std::nullopt;
  std::vector<std::string> names;
  fs::path dir = root_;
  for (const fs::path& step : target.lexically_relative(root_)) {
    // The root relative to itself is ".", so it yields an empty list rather than nullopt.
    if (step == ".") continue;
    std::error_code error;
    const HostListing listing = List(dir, error);
    const DosEntry* entry = FindByHostName(listing.entries, step.string());
    if (error || entry == nullptr) return std::nullopt;
    names.push_back(entry->dosName);
    dir = entry->hostPath;
  }
  return names;
}

}  // namespace tarvo
