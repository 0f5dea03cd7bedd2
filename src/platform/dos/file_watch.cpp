#include "tarvo/platform/dos/file_watch.h"

#include <unistd.h>

#include <array>
#include <cstring>

#include "tarvo/platform/files/own_writes.h"

// Emscripten has the header but no kernel behind it.
#if __has_include(<sys/inotify.h>) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#define TARVO_HAS_INOTIFY 1
#endif

namespace tarvo {

namespace fs = std::filesystem;

FileWatch::FileWatch(DriveWriters writers) : writers_(writers) {}

bool FileWatch::Unchanged(const FileMark& mark) {
  if (writers_ == DriveWriters::kThisProgram) return mark.ownWrites == OwnFileWrites();
  Collect();
  for (const auto& [path, generation] : mark.watches) {
    const auto found = kernel_.watched.find(path);
    if (found == kernel_.watched.end() || found->second.generation != generation) return false;
  }
  return !mark.watches.empty();
}

#ifdef TARVO_HAS_INOTIFY

namespace {

// Kept files are few (the icons on the screen); past this many watched
// paths every watch is dropped and marks are made afresh.
constexpr std::size_t kMaxWatchedPaths = 64;

// Entries of the directory made, removed or renamed, the directory itself
// gone; writes and attribute changes of its entries come too, which covers
// a file written through this name.
constexpr std::uint32_t kDirectoryChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                            IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// The file itself, through whichever of its names it is written.
constexpr std::uint32_t kFileChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FileWatch::~FileWatch() {
  if (kernel_.fd >= 0) ::close(kernel_.fd);
}

bool FileWatch::Open() {
  if (!kernel_.opened) {
    kernel_.opened = true;
    kernel_.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  return kernel_.fd >= 0;
}

std::optional<FileMark> FileWatch::Mark(const fs::path& root, const fs::path& file) {
  FileMark mark;
  if (writers_ == DriveWriters::kThisProgram) {
    mark.ownWrites = OwnFileWrites();
    return mark;
  }
  if (!Open()) return std::nullopt;
  Collect();
  if (kernel_.watched.size() > kMaxWatchedPaths) {
    for (const auto& [path, watched] : kernel_.watched) inotify_rm_watch(kernel_.fd, watched.wd);
    kernel_.watched.clear();
  }
  // The directories first: a file put under the name meanwhile is either
  // the one watched next or reported by its directory.
  fs::path dir = file.parent_path();
  for (;; dir = dir.parent_path()) {
    if (!Add(dir, kDirectoryChanges, mark)) return std::nullopt;
    if (dir == root || dir == dir.parent_path()) break;
  }
  if (dir != root || !Add(file, kFileChanges, mark)) return std::nullopt;
  return mark;
}

bool FileWatch::Add(const fs::path& path, std::uint32_t mask, FileMark& mark) {
  const int wd = inotify_add_watch(kernel_.fd, path.c_str(), mask);
  if (wd < 0) return false;
  Watched& watched = kernel_.watched[path];
  // The same watch as before (the same inode, nothing reported since)
  // keeps its generation; anything else starts a new one.
  if (watched.wd != wd || watched.generation == 0) watched = {wd, kernel_.nextGeneration++};
  mark.watches.emplace_back(path, watched.generation);
  return true;
}

void FileWatch::Collect() {
  if (kernel_.fd < 0) return;
  alignas(inotify_event) std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t length = ::read(kernel_.fd, buffer.data(), buffer.size());
    if (length <= 0) return;
    for (ssize_t at = 0; at < length;) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      at += static_cast<ssize_t>(sizeof event + event.len);
      for (auto it = kernel_.watched.begin(); it != kernel_.watched.end();) {
        // Lost events could have been about anything.
        const bool reported = (event.mask & IN_Q_OVERFLOW) != 0 || it->second.wd == event.wd;
        if (reported && (event.mask & IN_IGNORED) != 0) {
          it = kernel_.watched.erase(it);  // the kernel dropped the watch
          continue;
        }
        if (reported) it->second.generation = kernel_.nextGeneration++;
        ++it;
      }
    }
  }
}

#else

FileWatch::~FileWatch() = default;

bool FileWatch::Open() { return false; }

std::optional<FileMark> FileWatch::Mark(const fs::path&, const fs::path&) {
  if (writers_ != DriveWriters::kThisProgram) return std::nullopt;  // no kernel to ask
  FileMark mark;
  mark.ownWrites = OwnFileWrites();
  return mark;
}

bool FileWatch::Add(const fs::path&, std::uint32_t, FileMark&) { return false; }

void FileWatch::Collect() {}

#endif

}  // namespace tarvo
