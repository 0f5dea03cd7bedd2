#include "tarvo/platform/dos/directory_watch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

// Emscripten has the header but no kernel behind it.
#if __has_include(<sys/inotify.h>) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#define TARVO_HAS_INOTIFY 1
#endif

namespace tarvo {

namespace fs = std::filesystem;

#ifdef TARVO_HAS_INOTIFY

namespace {

// Everything that can change what a listing shows of the directory's
// entries, or the directory itself going away.
constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MODIFY |
                                   IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

DirectoryWatch::DirectoryWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

DirectoryWatch::~DirectoryWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool DirectoryWatch::Watch(const fs::path& dir) {
  if (fd_ < 0) return false;
  const int wd = inotify_add_watch(fd_, dir.c_str(), kChanges);
  if (wd < 0) return false;
  watched_[dir] = wd;
  return true;
}

bool DirectoryWatch::Unchanged(const fs::path& dir) const { return watched_.contains(dir); }

void DirectoryWatch::Collect() {
  if (fd_ < 0) return;
  alignas(inotify_event) std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
    if (length <= 0) return;
    for (ssize_t at = 0; at < length;) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      at += static_cast<ssize_t>(sizeof event + event.len);
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        // Events were lost: nothing can count as unchanged.
        for (const auto& [dir, wd] : watched_) inotify_rm_watch(fd_, wd);
        watched_.clear();
        continue;
      }
      const int wd = event.wd;
      if (std::erase_if(watched_, [wd](const auto& watch) { return watch.second == wd; }) > 0) {
        inotify_rm_watch(fd_, wd);
      }
    }
  }
}

#else

DirectoryWatch::DirectoryWatch() = default;
DirectoryWatch::~DirectoryWatch() = default;
// fd_ stays -1: there is no kernel to ask.
bool DirectoryWatch::Watch(const fs::path&) { return fd_ >= 0; }
bool DirectoryWatch::Unchanged(const fs::path&) const { return false; }
void DirectoryWatch::Collect() {}

#endif

}  // namespace tarvo
