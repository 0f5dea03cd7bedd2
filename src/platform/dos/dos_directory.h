#pragma once
/// @file
/// One host directory as DOS sees it: the visible entries, sorted by host
/// name. Dot-files, links that leave the drive and anything that is neither
/// a file nor a directory are not there, but the listing keeps the host
/// names of those hidden entries, which nothing may replace.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tarvo {

struct DosEntry {
  std::string dosName;  ///< given by the directory's DirectoryNames
  std::string hostName;
  /// Where the entry really is: for a link, its target.
  std::filesystem::path hostPath;
  bool isDirectory = false;
  bool readOnly = false;  ///< the owner write bit is clear
  std::uintmax_t size = 0;
  bool throughLink = false;  ///< a symbolic link to hostPath
};

struct HostListing {
  std::vector<DosEntry> entries;
  std::vector<std::string> hiddenHostNames;  ///< hidden entries other than dot-files

  /// Whether a hidden entry answers to the DOS name: an 8.3 host name that
  /// is the name but for case.
  bool HidesDosName(std::string_view dosName) const;
  bool HidesHostName(std::string_view hostName) const;
};

/// root is the canonical drive directory that links must stay inside.
/// The entries come without DOS names.
HostListing ReadHostDirectory(const std::filesystem::path& root, const std::filesystem::path& dir,
                              std::error_code& error);

/// Whether the canonical path lies inside the canonical root (or is it).
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace tarvo
