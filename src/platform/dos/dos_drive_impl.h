#pragma once
/// @file
/// The inside of DosDrive, shared by the files that implement its parts:
/// the host tree, the current directory, the open files, and how a path
/// text becomes a place on drive C:.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/platform/dos/dos_directory.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/dos/host_file.h"
#include "tarvo/platform/dos/host_tree.h"

namespace tarvo {

/// 0 for drive C: (or no letter), else the DOS code of a missing drive.
int DriveError(char letter);

/// `"C:\"` followed by the names, backslash-separated.
std::string DosPathText(std::span<const std::string> names);

/// A path on drive C: as DOS names from the root.
struct ResolvedPath {
  int error = kDosOk;
  std::vector<std::string> names;
  bool trailingSeparator = false;
};

/// What a path names: the directory that holds it and its entry if it
/// exists, else the host name a new entry takes (none when a host entry DOS
/// does not see holds the name). The root is its own entry, a directory.
struct PathTarget {
  int error = kDosOk;
  bool trailingSeparator = false;
  HostDirectory parent;
  std::optional<DosEntry> entry;
  std::optional<std::string> newHostName;
};

class DosDrive::Impl {
 public:
  Impl(const std::filesystem::path& hostRoot, const std::filesystem::path& workingDir,
       const std::filesystem::path& programFile);

  ResolvedPath Resolve(std::string_view text) const;
  PathTarget Find(std::string_view text);
  /// Everything a search pattern matches, "." and ".." first; the search
  /// error (0 when something matched).
  int Search(std::string_view pattern, std::uint8_t attr, std::vector<FoundEntry>& found);

  HostTree tree;
  std::vector<std::string> currentDir;
  std::string programPath;
  std::array<std::unique_ptr<HostFile>, DosDrive::kMaxOpenFiles> files;
};

}  // namespace tarvo
