#pragma once
/// @file
/// One host directory as DOS sees it: the visible entries, sorted by host
/// name. Dot-files, links that leave the drive and anything that is neither
/// a file nor a directory are not there, but the listing keeps the host
/// names of those hidden entries, which nothing may replace.
///
/// A listing reads the names and kinds the directory itself gives; an
/// entry's own status (its owner write bit, its size) is read only for a
/// link or on a host that gives no kinds, and otherwise when a caller asks
/// for it (DescribeEntry), so that finding one name costs one status read
/// however many entries the directory has.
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
  /// Where the entry really is: for a link, its target. A listing leaves it
  /// empty for every other entry, which is its directory / hostName
  /// (NamedListing::HostPathOf); an entry handed out has it.
  std::filesystem::path hostPath;
  bool isDirectory = false;
  /// From the entry's status, once it was read (described).
  bool readOnly = false;  ///< the owner write bit is clear
  std::uintmax_t size = 0;
  bool described = false;
  bool throughLink = false;  ///< a symbolic link to hostPath
};

// Reads the entry's status into it (hostPath given), unless that was done;
// false when the entry is no longer there as the kind it was listed as.
[[nodiscard]] bool DescribeEntry(DosEntry& entry);

struct HostListing {
  std::vector<DosEntry> entries;
  std::vector<std::string> hiddenHostNames;  ///< hidden entries other than dot-files

  /// Whether a hidden entry answers to the DOS name: an 8.3 host name that
  /// is the name but for case.
  bool HidesDosName(std::string_view dosName) const;
  bool HidesHostName(std::string_view hostName) const;
};

/// root is the canonical drive directory that links must stay inside; dir
/// is reached from it without following links. The entries come without
/// DOS names. Temporary files that an ended process left in the directory
/// (file_replacement.h) are removed on the way.
HostListing ReadHostDirectory(const std::filesystem::path& root, const std::filesystem::path& dir,
                              std::error_code& error);

/// Whether the canonical path lies inside the canonical root (or is it).
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace tarvo
