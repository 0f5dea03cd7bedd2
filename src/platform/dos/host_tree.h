#pragma once
/// @file
/// Drive C:'s directory tree through DOS names: walks 8.3 names down from
/// the host root and maps host paths back to DOS names. The tree remembers
/// the DOS names it gave in each directory, so they stay put while the
/// program runs.
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tarvo/platform/dos/directory_watch.h"
#include "tarvo/platform/dos/dos_directory.h"
#include "tarvo/platform/dos/dos_names.h"

namespace tarvo {

struct HostDirectory {
  int error = 0;  ///< 3 when a component is missing or not a directory
  std::filesystem::path path;
  // The directory's owner write bit is clear; known for the root and for
  // the directory of a Lookup.
  bool readOnly = false;
};

/// What a DOS name stands for in one directory.
struct NameLookup {
  std::optional<DosEntry> entry;
  /// Without an entry: the host name a new entry of that name is made
  /// under; none when a hidden host entry holds the name.
  std::optional<std::string> newHostName;
};

/// A directory's entries with their DOS names, found by either name.
struct NamedListing {
  std::filesystem::path dir;
  /// Mutable for the statuses Described reads once and keeps.
  mutable HostListing listing;
  bool readOnly = false;  ///< the directory's own owner write bit is clear
  const DosEntry* FindDosName(std::string_view dosName) const;
  const DosEntry* FindHostName(std::string_view hostName) const;
  // Where one of the listing's entries is on the host.
  std::filesystem::path HostPathOf(const DosEntry& entry) const;
  /// One of the listing's entries with its status (DescribeEntry), read the
  /// first time it is asked for and kept with the listing: whatever changes
  /// a file of the directory (a write, its mode) changes the directory for
  /// its watch, and the next listing is read anew. Its host path is as the
  /// listing keeps it (HostPathOf gives it). Null when the entry is gone or
  /// changed kind.
  const DosEntry* Described(const DosEntry& entry) const;

  std::unordered_map<std::string, std::size_t> byDosName;
};

class HostTree {
 public:
  explicit HostTree(const std::filesystem::path& root);

  const std::filesystem::path& root() const { return root_; }

  // Each call sees the host as it is now: a directory that has not changed
  // since it was last listed is not read again, any other is.

  /// The directory the components (DOS names from the root) stand for.
  HostDirectory Locate(std::span<const std::string> components);
  /// The directory's entries, with their DOS names.
  std::shared_ptr<const NamedListing> List(const std::filesystem::path& dir, std::error_code& error);
  /// What dosName (upper-case) stands for in the directory of the
  /// components; an entry found comes described (DescribeEntry).
  struct Found {
    HostDirectory parent;
    NameLookup lookup;
  };
  Found Lookup(std::span<const std::string> components, std::string_view dosName, std::error_code& error);
  /// The DOS names from the root down to hostPath, when it lies inside the
  /// drive and every step is a visible entry.
  std::optional<std::vector<std::string>> DosNamesOf(const std::filesystem::path& hostPath);

 private:
  /// The same, once the watch's news have been taken.
  HostDirectory LocateNow(std::span<const std::string> components);
  std::shared_ptr<const NamedListing> ListNow(const std::filesystem::path& dir, std::error_code& error);

  std::filesystem::path root_;
  /// By the directory's canonical host path.
  std::map<std::filesystem::path, DirectoryNames> names_;
  /// Listings of directories the watch reports unchanged since, by path.
  std::map<std::filesystem::path, std::shared_ptr<const NamedListing>> listings_;
  DirectoryWatch watch_;
};

}  // namespace tarvo
