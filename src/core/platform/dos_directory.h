#pragma once
// One host directory as DOS sees it: the visible entries, sorted by host
// name, each with its DOS name. Dot-files, links that leave the drive and
// anything that is neither a file nor a directory are not there, but the
// listing remembers which names those hidden entries hold.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tarvo {

struct DosEntry {
  std::string dosName;
  std::string hostName;
  // Where the entry really is: for a link, its target.
  std::filesystem::path hostPath;
  bool isDirectory = false;
  bool readOnly = false;  // the owner write bit is clear
  std::uintmax_t size = 0;
};

struct HostListing {
  std::vector<DosEntry> entries;
  // The upper-cased 8.3 host names of hidden entries: DOS could type them,
  // so no new entry may take them, lest it replace what DOS cannot see.
  std::vector<std::string> hiddenNames;

  bool Hides(std::string_view dosName) const;
};

// root is the canonical drive directory that links must stay inside.
HostListing ReadHostDirectory(const std::filesystem::path& root, const std::filesystem::path& dir,
                              std::error_code& error);

// Whether the canonical path lies inside the canonical root (or is it).
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

// By DOS name, which must be upper-case; nullptr when absent.
const DosEntry* FindByDosName(const std::vector<DosEntry>& entries, std::string_view dosName);
const DosEntry* FindByHostName(const std::vector<DosEntry>& entries, std::string_view hostName);

}  // namespace tarvo
