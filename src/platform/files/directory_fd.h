#pragma once
// A host directory held open: every step of a file operation is taken
// relative to it (openat, renameat, unlinkat), so whatever happens to the
// directory's path meanwhile (renamed, swapped for a link) cannot send a
// step anywhere else.
#include <filesystem>
#include <utility>

namespace tarvo {

class DirectoryFd {
 public:
  DirectoryFd() = default;
  ~DirectoryFd();
  DirectoryFd(DirectoryFd&& other) noexcept;
  DirectoryFd& operator=(DirectoryFd&& other) noexcept;
  DirectoryFd(const DirectoryFd&) = delete;
  DirectoryFd& operator=(const DirectoryFd&) = delete;

  // The directory the path names, links followed; invalid with errno in
  // error when it cannot be opened.
  static DirectoryFd Open(const std::filesystem::path& dir, int& error);
  // The directory dir inside root, reached from root one name at a time
  // without following a link or entering a dot-directory, so that nothing
  // swapped into the path meanwhile can lead out of root. dir is root or a
  // path below it as its listing shows it (absolute, no "." or ".."
  // steps). A link on the way fails with ELOOP, a dot name or a path that
  // is not below root with ENOENT.
  static DirectoryFd OpenInside(const std::filesystem::path& root, const std::filesystem::path& dir, int& error);
  // A second descriptor of the same directory.
  DirectoryFd Duplicate(int& error) const;

  // Gives the descriptor up to a new owner.
  int Release() { return std::exchange(fd_, -1); }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }

 private:
  explicit DirectoryFd(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tarvo
