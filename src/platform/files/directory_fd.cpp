/*
 * Opens directories as descriptors with a single owner; a move leaves -1 behind, so each is closed
 * once. OpenInside takes root off the front of the path and descends the rest with one openat per
 * name. A failure comes back as an invalid object with the errno in error.
 */
#include "tarvo/platform/files/directory_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace tarvo {

namespace fs = std::filesystem;

namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

DirectoryFd::~DirectoryFd() {
  if (fd_ >= 0) ::close(fd_);
}

DirectoryFd::DirectoryFd(DirectoryFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryFd& DirectoryFd::operator=(DirectoryFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DirectoryFd DirectoryFd::Open(const fs::path& dir, int& error) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), kDirectoryFlags);
  error = fd < 0 ? errno : 0;
  return DirectoryFd(fd);
}

DirectoryFd DirectoryFd::OpenInside(const fs::path& root, const fs::path& dir, int& error) {
  // Compared by whole names: with root /srv/c, /srv/c/games leaves the step "games", while /srv/cd
  // differs at "cd" and is refused.
  const auto [rootEnd, dirStep] = std::mismatch(root.begin(), root.end(), dir.begin(), dir.end());
  if (rootEnd != root.end()) {
    error = ENOENT;
    return {};
  }
  DirectoryFd current = Open(root, error);
  for (auto step = dirStep; current.valid() && step != dir.end(); ++step) {
    const std::string name = step->string();
    if (name.empty()) continue;  // a trailing separator
    if (name.starts_with('.')) {
      error = ENOENT;
      return {};
    }
    const int fd = ::openat(current.get(), name.c_str(), kDirectoryFlags | O_NOFOLLOW);
    // A link fails (ELOOP, or ENOTDIR with O_DIRECTORY on some kernels).
    if (fd < 0) error = errno;
    // This closes the parent, which openat needed until now; a failed open stores -1 and ends the
    // loop.
    current = DirectoryFd(fd);
  }
  return current;
}

DirectoryFd DirectoryFd::Duplicate(int& error) const {
  const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  error = fd < 0 ? errno : 0;
  return DirectoryFd(fd);
}

}  // namespace tarvo
