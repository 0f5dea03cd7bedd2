#include "tarvo/platform/dos/dos_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "tarvo/platform/dos/dos_names.h"
#include "tarvo/platform/files/directory_fd.h"
#include "tarvo/platform/files/file_replacement.h"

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

void TakeStatus(DosEntry& entry, const struct stat& info) {
  entry.readOnly = (info.st_mode & S_IWUSR) == 0;
  if (!entry.isDirectory) entry.size = static_cast<std::uintmax_t>(info.st_size);
  entry.described = true;
}

// The entry as its status tells it, or nothing when DOS must not see it.
std::optional<DosEntry> FromStatus(DosEntry entry, const struct stat& info) {
  entry.isDirectory = S_ISDIR(info.st_mode);
  if (!entry.isDirectory && !S_ISREG(info.st_mode)) return std::nullopt;
  TakeStatus(entry, info);
  return entry;
}

// A link is seen as what it leads to, when that lies inside the drive.
std::optional<DosEntry> ThroughLink(const fs::path& root, const fs::path& dirPath, DosEntry entry) {
  std::error_code error;
  entry.hostPath = fs::canonical(dirPath / entry.hostName, error);
  struct stat info {};
  if (error || !IsInside(root, entry.hostPath) || ThroughDotEntry(root, entry.hostPath) ||
      ::stat(entry.hostPath.c_str(), &info) != 0) {
    return std::nullopt;
  }
  entry.throughLink = true;
  return FromStatus(std::move(entry), info);
}

// The entry with everything but its DOS name, or nothing when DOS must
// not see it. The kind comes from the directory; only a link, or an entry
// of a kind the host does not give, has its status read now.
std::optional<DosEntry> Describe(const fs::path& root, int dir, const fs::path& dirPath, std::string name,
                                 unsigned char type) {
  DosEntry entry;
  entry.hostName = std::move(name);
  switch (type) {
    case DT_REG: return entry;
    case DT_DIR: entry.isDirectory = true; return entry;
    case DT_LNK: return ThroughLink(root, dirPath, std::move(entry));
    case DT_UNKNOWN: {
      struct stat info {};
      if (::fstatat(dir, entry.hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
      if (S_ISLNK(info.st_mode)) return ThroughLink(root, dirPath, std::move(entry));
      return FromStatus(std::move(entry), info);
    }
    default: return std::nullopt;  // FIFOs, devices, sockets
  }
}

struct NameAndType {
  std::string name;
  unsigned char type;
};

struct DirStream {
  explicit DirStream(DIR* stream) : stream(stream) {}
  ~DirStream() {
    if (stream != nullptr) ::closedir(stream);
  }
  DirStream(const DirStream&) = delete;
  DirStream& operator=(const DirStream&) = delete;
  DIR* stream;
};

}  // namespace

bool DescribeEntry(DosEntry& entry) {
  if (entry.described) return true;
  struct stat info {};
  if (::stat(entry.hostPath.c_str(), &info) != 0) return false;
  if (entry.isDirectory ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) return false;
  TakeStatus(entry, info);
  return true;
}

bool HostListing::HidesDosName(std::string_view dosName) const {
  return std::any_of(hiddenHostNames.begin(), hiddenHostNames.end(),
                     [&](const std::string& name) { return IsShortName(name) && UpperAscii(name) == dosName; });
}

bool HostListing::HidesHostName(std::string_view hostName) const {
  return std::find(hiddenHostNames.begin(), hiddenHostNames.end(), hostName) != hiddenHostNames.end();
}

HostListing ReadHostDirectory(const fs::path& root, const fs::path& dir, std::error_code& error) {
  int failure = 0;
  DirectoryFd opened = DirectoryFd::OpenInside(root, dir, failure);
  // The stream takes a descriptor of its own; opened stays for the
  // removals and status reads beside it.
  DirectoryFd forStream = opened.valid() ? opened.Duplicate(failure) : DirectoryFd();
  const DirStream stream(forStream.valid() ? ::fdopendir(forStream.get()) : nullptr);
  if (stream.stream == nullptr) {
    error.assign(failure != 0 ? failure : errno, std::generic_category());
    return {};
  }
  static_cast<void>(forStream.Release());  // the stream owns it now
  std::vector<NameAndType> items;
  errno = 0;
  while (const dirent* item = ::readdir(stream.stream)) {
    const std::string_view name = item->d_name;
    if (!name.starts_with('.')) {
      items.push_back({std::string(name), item->d_type});
    } else if (IsLeftoverTemporary(name)) {
      ::unlinkat(opened.get(), item->d_name, 0);
    }
    errno = 0;
  }
  if (errno != 0) {
    error.assign(errno, std::generic_category());
    return {};
  }
  error.clear();
  // Sorted while they are small.
  std::sort(items.begin(), items.end(), [](const NameAndType& a, const NameAndType& b) { return a.name < b.name; });
  HostListing listing;
  listing.entries.reserve(items.size());
  for (NameAndType& item : items) {
    if (auto entry = Describe(root, opened.get(), dir, item.name, item.type)) {
      listing.entries.push_back(std::move(*entry));
    } else {
      listing.hiddenHostNames.push_back(std::move(item.name));
    }
  }
  return listing;
}

bool IsInside(const fs::path& root, const fs::path& path) {
  auto [rootPart, pathPart] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootPart == root.end();
}

}  // namespace tarvo
