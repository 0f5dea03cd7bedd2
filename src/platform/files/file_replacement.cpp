#include "tarvo/platform/files/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "tarvo/platform/files/file_keeper.h"
#include "tarvo/platform/files/host_faults.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

// The name stays short whatever the target's length.
fs::path TempPathBeside(const fs::path& target, unsigned attempt) {
  const std::string name = ".~tarvo." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
  return target.parent_path() / name;
}

// Only root can give a file away: anyone else who may replace the file
// becomes its owner, as with any program's save.
int TakeOver(int fd, const struct stat& existing) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return errno;
  if ((made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
      ::fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM) {
    return errno;
  }
  // After the owner, which may clear set-id bits.
  return ::fchmod(fd, existing.st_mode & kPermissionBits) == 0 ? 0 : errno;
}

// Whether target is still what the file was made for: a regular file when
// one existed, else nothing at all. errno tells when not.
bool StillReplaceable(const fs::path& target, bool existed) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT;
  if (existed && S_ISREG(info.st_mode)) return true;
  errno = EEXIST;
  return false;
}

// A rename is on the disk only once its directory is.
int FlushDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// The whole file, from its start, for the host's keeper.
int ReadBack(int fd, std::vector<std::uint8_t>& bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  const int error = ReadAll(fd, bytes, done);
  bytes.resize(done);
  return error;
}

}  // namespace

int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = HostFaultFires(HostFault::kWrite) ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int ReadAll(int fd, std::span<std::uint8_t> bytes, std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int KeepFile(const fs::path& target, int fd) {
  if (!HasFileKeeper()) return 0;
  std::vector<std::uint8_t> bytes;
  const int error = ReadBack(fd, bytes);
  return error != 0 ? error : HandOverFile(target, bytes);
}

FileReplacement::FileReplacement(int fd, fs::path target, fs::path temp, bool targetExisted)
    : fd_(fd), target_(std::move(target)), temp_(std::move(temp)), targetExisted_(targetExisted) {}

FileReplacement::~FileReplacement() { Discard(); }

std::unique_ptr<FileReplacement> FileReplacement::Begin(const fs::path& target, const struct stat* existing,
                                                        int& error) {
  for (unsigned attempt = 0;; ++attempt) {
    const fs::path temp = TempPathBeside(target, attempt);
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = errno;
      return nullptr;
    }
    std::unique_ptr<FileReplacement> file(new FileReplacement(fd, target, temp, existing != nullptr));
    error = existing ? TakeOver(fd, *existing) : 0;
    return error == 0 ? std::move(file) : nullptr;
  }
}

int FileReplacement::Commit() {
  // The data must be on the disk before the name points at it.
  int error = ::fsync(fd_) == 0 ? 0 : errno;
  // What the host's keeper takes, read while the file is open.
  std::vector<std::uint8_t> kept;
  const bool keeping = HasFileKeeper();
  if (error == 0 && keeping) error = ReadBack(fd_, kept);
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && HostFaultFires(HostFault::kClose)) error = errno;
  if (error == 0 && !StillReplaceable(target_, targetExisted_)) error = errno;
  // Last before the rename: a file the keeper refused never takes the
  // target's place.
  if (error == 0 && keeping) error = HandOverFile(target_, kept);
  if (error == 0 && (HostFaultFires(HostFault::kRename) || std::rename(temp_.c_str(), target_.c_str()) != 0)) {
    error = errno;
  }
  if (error == 0) {
    temp_.clear();
    error = FlushDirectory(target_.parent_path());
  }
  Discard();
  return error;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace tarvo
