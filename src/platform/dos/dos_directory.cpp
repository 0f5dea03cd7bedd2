#include "tarvo/platform/dos/dos_directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "tarvo/platform/dos/dos_names.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

bool IsDotName(const fs::path& name) { return name.string().starts_with('.'); }

// Whether a path inside the drive passes through a dot-file or
// dot-directory: hidden there, and so through any link that leads there.
bool ThroughDotEntry(const fs::path& root, const fs::path& path) {
  const fs::path inside = path.lexically_relative(root);
  return inside != "." && std::any_of(inside.begin(), inside.end(), IsDotName);
}

// The entry with everything but its DOS name, or nothing when DOS must
// not see it. One status read of the entry (two for a link).
std::optional<DosEntry> Describe(const fs::path& root, const fs::directory_entry& item) {
  DosEntry entry;
  entry.hostName = item.path().filename().string();
  if (entry.hostName.empty() || entry.hostName.front() == '.') return std::nullopt;
  entry.hostPath = item.path();
  struct stat info {};
  if (::lstat(entry.hostPath.c_str(), &info) != 0) return std::nullopt;
  if (S_ISLNK(info.st_mode)) {
    std::error_code error;
    entry.hostPath = fs::canonical(item.path(), error);
    if (error || !IsInside(root, entry.hostPath) || ThroughDotEntry(root, entry.hostPath) ||
        ::stat(entry.hostPath.c_str(), &info) != 0) {
      return std::nullopt;
    }
    entry.throughLink = true;
  }
  entry.isDirectory = S_ISDIR(info.st_mode);
  if (!entry.isDirectory && !S_ISREG(info.st_mode)) return std::nullopt;
  entry.readOnly = (info.st_mode & S_IWUSR) == 0;
  if (!entry.isDirectory) entry.size = static_cast<std::uintmax_t>(info.st_size);
  return entry;
}

}  // namespace

bool HostListing::HidesDosName(std::string_view dosName) const {
  return std::any_of(hiddenHostNames.begin(), hiddenHostNames.end(),
                     [&](const std::string& name) { return IsShortName(name) && UpperAscii(name) == dosName; });
}

bool HostListing::HidesHostName(std::string_view hostName) const {
  return std::find(hiddenHostNames.begin(), hiddenHostNames.end(), hostName) != hiddenHostNames.end();
}

HostListing ReadHostDirectory(const fs::path& root, const fs::path& dir, std::error_code& error) {
  HostListing listing;
  fs::directory_iterator it(dir, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    if (auto entry = Describe(root, *it)) {
      listing.entries.push_back(std::move(*entry));
    } else if (std::string name = it->path().filename().string(); !name.starts_with('.')) {
      listing.hiddenHostNames.push_back(std::move(name));
    }
  }
  if (error) return {};
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const DosEntry& a, const DosEntry& b) { return a.hostName < b.hostName; });
  return listing;
}

bool IsInside(const fs::path& root, const fs::path& path) {
  auto [rootPart, pathPart] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootPart == root.end();
}

}  // namespace tarvo
