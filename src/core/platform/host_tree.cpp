/*
 * Turns DOS names into host directories and host paths back into DOS names, one directory listing
 * per step. Both directions start at root_, made canonical on construction, and read entries
 * through List, so they go by the same names. No listing is kept here between calls.
 */
#include "core/platform/host_tree.h"

#include "core/platform/dos_drive.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

fs::path CanonicalOrAbsolute(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::canonical(path, error);
  if (!error) return canonical;
  // A path that cannot be resolved, say because it does not exist, still becomes absolute, with .
  // and .. folded away.
  return fs::absolute(path, error).lexically_normal();
}

bool OwnerWriteClear(const fs::path& path) {
  std::error_code error;
  const fs::perms perms = fs::status(path, error).permissions();
  return !error && (perms & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

HostTree::HostTree(const fs::path& root) : root_(CanonicalOrAbsolute(root)) {}

HostDirectory HostTree::Locate(std::span<const std::string> components) const {
  // With no components the loop is skipped and the answer is the root itself.
  HostDirectory dir{kDosOk, root_, OwnerWriteClear(root_)};
  for (const std::string& name : components) {
    std::error_code error;
    const HostListing listing = List(dir.path, error);
    const DosEntry* entry = FindByDosName(listing.entries, name);
    if (error || entry == nullptr || !entry->isDirectory) return {kDosPathNotFound, {}, false};
    dir.path = entry->hostPath;
    dir.readOnly = entry->readOnly;
  }
  return dir;
}

HostListing HostTree::List(const fs::path& dir, std::error_code& error) const {
  return ReadHostDirectory(root_, dir, error);
}

std::optional<std::vector<std::string>> HostTree::DosNamesOf(const fs::path& hostPath) const {
  const fs::path target = CanonicalOrAbsolute(hostPath);
  if (!IsInside(root_, target)) return std::nullopt;
  std::vector<std::string> names;
  fs::path dir = root_;
  for (const fs::path& step : target.lexically_relative(root_)) {
    // The root relative to itself is ".", so asking for the root gives an empty list, not nullopt.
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
