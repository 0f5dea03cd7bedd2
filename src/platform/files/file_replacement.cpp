#include "tarvo/platform/files/file_replacement.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX, declared here
#include <stdio.h>   // NOLINT(modernize-deprecated-headers): renameat2 is declared here
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <vector>

#include "tarvo/platform/files/file_keeper.h"
#include "tarvo/platform/files/host_faults.h"
#include "tarvo/platform/files/own_writes.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr std::string_view kTempPrefix = ".~tarvo.";
constexpr std::string_view kTempSuffix = ".tmp";

// The name stays short whatever the target's length.
std::string TempName(unsigned attempt) {
  return std::string(kTempPrefix) + std::to_string(getpid()) + "." + std::to_string(attempt) + std::string(kTempSuffix);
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

// The regular file name is in dir, without following a link; EEXIST when
// the name holds anything else.
int StatRegular(int dir, const std::string& name, struct stat& info) {
  if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  return S_ISREG(info.st_mode) ? 0 : EEXIST;
}

// Puts temp in place of the target, whatever holds its name now.
int RenameOver(int dir, const std::string& temp, const std::string& target) {
  return ::renameat(dir, temp.c_str(), dir, target.c_str()) == 0 ? 0 : errno;
}

// Puts temp in place of a target that must not exist: atomically where the
// host can refuse an existing target itself, else after a look.
int RenameOntoNewName(int dir, const std::string& temp, const std::string& target) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(dir, temp.c_str(), dir, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  struct stat info {};
  if (::fstatat(dir, target.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return RenameOver(dir, temp, target);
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

FileReplacement::FileReplacement(int fd, DirectoryFd dir, std::string target, std::string temp, bool replacing,
                                 fs::path keptAs)
    : fd_(fd),
      dir_(std::move(dir)),
      target_(std::move(target)),
      temp_(std::move(temp)),
      replacing_(replacing),
      keptAs_(std::move(keptAs)) {}

FileReplacement::~FileReplacement() { Discard(); }

std::unique_ptr<FileReplacement> FileReplacement::Begin(DirectoryFd dir, std::string name, bool replacing,
                                                        fs::path keptAs, int& error) {
  struct stat existing {};
  if (replacing && (error = StatRegular(dir.get(), name, existing)) != 0) return nullptr;
  for (unsigned attempt = 0;; ++attempt) {
    std::string temp = TempName(attempt);
    const int fd = ::openat(dir.get(), temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = errno;
      return nullptr;
    }
    std::unique_ptr<FileReplacement> file(
        new FileReplacement(fd, std::move(dir), std::move(name), std::move(temp), replacing, std::move(keptAs)));
    error = replacing ? TakeOver(fd, existing) : 0;
    return error == 0 ? std::move(file) : nullptr;
  }
}

int FileReplacement::Commit() {
  // Whatever happens below, the target may be another file afterwards.
  CountOwnFileWrite();
  // The data must be on the disk before the name points at it.
  int error = ::fsync(fd_) == 0 ? 0 : errno;
  // What the host's keeper takes, read while the file is open.
  std::vector<std::uint8_t> kept;
  const bool keeping = HasFileKeeper();
  if (error == 0 && keeping) error = ReadBack(fd_, kept);
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && HostFaultFires(HostFault::kClose)) error = errno;
  if (error == 0 && replacing_) {
    struct stat info {};
    error = StatRegular(dir_.get(), target_, info);
    if (error == ENOENT) error = 0;  // removed meanwhile: the name is free again
  }
  // Last before the rename: a file the keeper refused never takes the
  // target's place.
  if (error == 0 && keeping) error = HandOverFile(keptAs_, kept);
  if (error == 0 && HostFaultFires(HostFault::kRename)) error = errno;
  if (error == 0) {
    error = replacing_ ? RenameOver(dir_.get(), temp_, target_) : RenameOntoNewName(dir_.get(), temp_, target_);
  }
  if (error == 0) {
    temp_.clear();
    // A rename is on the disk only once its directory is.
    if (::fsync(dir_.get()) != 0) error = errno;
  }
  Discard();
  return error;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlinkat(dir_.get(), temp_.c_str(), 0);
  temp_.clear();
}

bool IsLeftoverTemporary(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return false;
  const std::string_view middle =
      name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  pid_t pid = 0;
  const auto [end, failure] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
  if (failure != std::errc() || pid <= 0 || end == middle.data() + middle.size() || *end != '.') return false;
  // Only a process that is surely gone: one alive, or that cannot be
  // asked, may still be saving.
  return pid != getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace tarvo
