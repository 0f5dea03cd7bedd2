/*
 * Resolves DOS names to host paths and back through listings, which pair a directory's host
 * entries with the DOS names assigned to them. Locate, List, Lookup and DosNamesOf each collect
 * the watch's news once and then go through ListNow, which reuses a kept listing while its
 * directory is unchanged and otherwise reads the directory anew. The assigned names live apart in
 * names_, so dropping a listing does not lose them. Listings are shared pointers, so a caller's
 * stays valid after the tree lets go of it.
 */
#include "tarvo/platform/dos/host_tree.h"

#include <algorithm>

#include "tarvo/platform/dos/dos_codes.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// fs::canonical fails for a path that does not exist; such a path is only made absolute and has
// its dot steps folded as text, with links left unresolved.
fs::path CanonicalOrAbsolute(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::canonical(path, error);
  if (!error) return canonical;
  return fs::absolute(path, error).lexically_normal();
}

// Mode 0555 gives true and 0755 false; a status that cannot be read also gives false.
bool OwnerWriteClear(const fs::path& path) {
  std::error_code error;
  const fs::perms perms = fs::status(path, error).permissions();
  return !error && (perms & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

HostTree::HostTree(const fs::path& root) : root_(CanonicalOrAbsolute(root)) {}

const DosEntry* NamedListing::FindDosName(std::string_view dosName) const {
  const auto found = byDosName.find(std::string(dosName));
  return found == byDosName.end() ? nullptr : &listing.entries[found->second];
}

const DosEntry* NamedListing::FindHostName(std::string_view hostName) const {
  // The entries come sorted by host name.
  const auto& entries = listing.entries;
  // For a missing name lower_bound stops at the next greater one, hence the comparison that
  // follows.
  const auto found =
      std::lower_bound(entries.begin(), entries.end(), hostName,
                       [](const DosEntry& entry, std::string_view name) { return entry.hostName < name; });
  return found == entries.end() || found->hostName != hostName ? nullptr : &*found;
}

fs::path NamedListing::HostPathOf(const DosEntry& entry) const {
  // For an entry reached through a link, dir plus its name would be the link itself, which
  // HostFile::Open refuses.
  return entry.throughLink ? entry.hostPath : dir / entry.hostName;
}

const DosEntry* NamedListing::Described(const DosEntry& entry) const {
  // The index comes from the entry's address, so entry must be an element of this very listing; a
  // copy of one would give a meaningless index.
  DosEntry& kept = listing.entries[static_cast<std::size_t>(&entry - listing.entries.data())];
  if (kept.described) return &kept;
  // Worked on as a copy, so that a failed DescribeEntry leaves the kept entry as it was.
  DosEntry described = kept;
  described.hostPath = HostPathOf(kept);
  if (!DescribeEntry(described)) return nullptr;
  described.hostPath = std::move(kept.hostPath);
  kept = std::move(described);
  return &kept;
}

HostDirectory HostTree::Locate(std::span<const std::string> components) {
  watch_.Collect();
  return LocateNow(components);
}

// Each component is looked up in the listing of the directory found before it. No components at
// all stand for the root.
HostDirectory HostTree::LocateNow(std::span<const std::string> components) {
  std::error_code error;
  auto listing = ListNow(root_, error);
  HostDirectory dir{kDosOk, root_, listing->readOnly};
  for (std::size_t step = 0; step < components.size(); ++step) {
    const std::string& name = components[step];
    if (step > 0) listing = ListNow(dir.path, error);
    const DosEntry* entry = listing->FindDosName(name);
    if (error || entry == nullptr || !entry->isDirectory) return {kDosPathNotFound, {}, false};
    dir.path = listing->HostPathOf(*entry);
    dir.readOnly = false;  // unknown until the directory itself is listed
  }
  return dir;
}

std::shared_ptr<const NamedListing> HostTree::List(const fs::path& dir, std::error_code& error) {
  watch_.Collect();
  return ListNow(dir, error);
}

std::shared_ptr<const NamedListing> HostTree::ListNow(const fs::path& dir, std::error_code& error) {
  // An unchanged directory may still have no kept listing, because one with links or a read error
  // is not stored below.
  if (watch_.Unchanged(dir)) {
    if (const auto cached = listings_.find(dir); cached != listings_.end()) return cached->second;
  }
  // Dropped even if the new listing turns out not to be storable; otherwise the old one could be
  // found again once the fresh watch reports no change.
  listings_.erase(dir);
  // Watched before it is read: a change while it is read counts.
  const bool watched = watch_.Watch(dir);
  auto named = std::make_shared<NamedListing>();
  named->dir = dir;
  named->listing = ReadHostDirectory(root_, dir, error);
  named->readOnly = OwnerWriteClear(dir);
  std::vector<DosEntry>& entries = named->listing.entries;
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const DosEntry& entry : entries) hostNames.push_back(entry.hostName);
  // The names come back in the order of hostNames, so index i means the same entry in both.
  const std::vector<std::string> dosNames = names_[dir].Assign(hostNames);
  bool followsLinks = false;
  for (std::size_t i = 0; i < dosNames.size(); ++i) {
    entries[i].dosName = dosNames[i];
    named->byDosName.emplace(dosNames[i], i);
    followsLinks = followsLinks || entries[i].throughLink;
  }
  // What a link leads to changes without this directory changing.
  if (watched && !error && !followsLinks) listings_[dir] = named;
  return named;
}

// There are three outcomes: a described entry, a host name to create a new entry under, or
// neither, when something hidden holds the name or the entry found can no longer be described.
HostTree::Found HostTree::Lookup(std::span<const std::string> components, std::string_view dosName,
                                 std::error_code& error) {
  watch_.Collect();
  Found found{LocateNow(components), {}};
  if (found.parent.error != kDosOk) return found;
  const fs::path& dir = found.parent.path;
  const auto named = ListNow(dir, error);
  found.parent.readOnly = named->readOnly;
  if (const DosEntry* entry = named->FindDosName(dosName)) {
    // One that changed kind since the listing holds its name unseen.
    if (const DosEntry* described = named->Described(*entry)) {
      // A copy gets the full path, as the entry in the shared listing keeps its own.
      DosEntry handedOut = *described;
      handedOut.hostPath = named->HostPathOf(*described);
      found.lookup = {std::move(handedOut), std::nullopt};
    }
  } else if (const std::string* holder = names_[dir].HolderOf(dosName)) {
    // A name given before stands for the same host name, which is either
    // gone (and comes back under it) or hidden now.
    if (!named->listing.HidesHostName(*holder)) found.lookup = {std::nullopt, *holder};
  } else if (!named->listing.HidesDosName(dosName)) {
    found.lookup = {std::nullopt, std::string(dosName)};
  }
  return found;
}

std::optional<std::vector<std::string>> HostTree::DosNamesOf(const fs::path& hostPath) {
  watch_.Collect();
  // Links are resolved first, so that the steps below are real names. The root itself yields "."
  // as its only step and so an empty list, not nullopt.
  const fs::path target = CanonicalOrAbsolute(hostPath);
  if (!IsInside(root_, target)) return std::nullopt;
  std::vector<std::string> names;
  fs::path dir = root_;
  for (const fs::path& step : target.lexically_relative(root_)) {
    if (step == ".") continue;
    std::error_code error;
    const auto listing = ListNow(dir, error);
    const DosEntry* entry = listing->FindHostName(step.string());
    if (error || entry == nullptr) return std::nullopt;
    names.push_back(entry->dosName);
    dir = listing->HostPathOf(*entry);
  }
  return names;
}

}  // namespace tarvo
