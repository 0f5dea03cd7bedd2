#pragma once
// Drive C:'s directory tree through DOS names: walks 8.3 names down from
// the host root and maps host paths back to DOS names. The tree remembers
// the DOS names it gave in each directory, so they stay put while the
// program runs.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/dos/dos_directory.h"
#include "core/platform/dos/dos_names.h"

namespace tarvo {

struct HostDirectory {
  int error = 0;  // 3 when a component is missing or not a directory
  std::filesystem::path path;
  bool readOnly = false;
};

// What a DOS name stands for in one directory.
struct NameLookup {
  std::optional<DosEntry> entry;
  // Without an entry: the host name a new entry of that name is made
  // under; none when a hidden host entry holds the name.
  std::optional<std::string> newHostName;
};

class HostTree {
 public:
  explicit HostTree(const std::filesystem::path& root);

  const std::filesystem::path& root() const { return root_; }

  // The directory the components (DOS names from the root) stand for.
  HostDirectory Locate(std::span<const std::string> components);
  // The directory's entries, with their DOS names.
  HostListing List(const std::filesystem::path& dir, std::error_code& error);
  // dosName must be upper-case.
  NameLookup Lookup(const std::filesystem::path& dir, std::string_view dosName, std::error_code& error);
  // The DOS names from the root down to hostPath, when it lies inside the
  // drive and every step is a visible entry.
  std::optional<std::vector<std::string>> DosNamesOf(const std::filesystem::path& hostPath);

 private:
  std::filesystem::path root_;
  // By the directory's canonical host path.
  std::map<std::filesystem::path, DirectoryNames> names_;
};

}  // namespace tarvo
