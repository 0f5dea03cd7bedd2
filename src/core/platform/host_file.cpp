/*
 * Wraps a POSIX descriptor and reports failures as DOS error codes. Open works on the existing
 * file in place, while Replace writes to a temporary file beside the target that only a successful
 * Close renames over it. Write remembers its first failure so that Close will not commit. Discard
 * is the common cleanup of Close and the destructor, and faults switched on for tests can make the
 * write, close or rename step fail.
 */
#include "core/platform/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include "core/platform/dos_drive.h"
#include "core/platform/host_errors.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// The process's umask still takes bits away from this when the file is created.
constexpr mode_t kNewFileMode = 0666;

// errno values of the faults a test switched on, 0 for none.
std::array<int, 3> pendingFaults{};

// The fault switched on for where, taken: errno then tells the failure.
bool FaultFires(HostFault where) {
  int& fault = pendingFaults[static_cast<std::size_t>(where)];
  if (fault == 0) return false;
  errno = fault;
  // Cleared as it fires, so one injection fails one call and the next reaches the system again.
  fault = 0;
  return true;
}

// A rename is on the disk only once its directory is.
int FlushDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno);
  // errno is translated before the descriptor is closed, since close may overwrite it.
  const int error = ::fsync(fd) == 0 ? kDosOk : DosErrorFromErrno(errno);
  ::close(fd);
  return error;
}

// Dot-files are hidden from the drive, so the half-written file never
// shows in a listing. The name stays short whatever the target's length.
fs::path TempPathBeside(const fs::path& target, unsigned attempt) {
  // The process id keeps running programs apart and the attempt number keeps files of one program
  // apart. Staying in the target's directory keeps the rename within one file system.
  const std::string name =
      ".~tarvo." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
  return target.parent_path() / name;
}

// Whether target is still what a replacing file was made for: a regular
// file when one existed, else nothing at all. errno tells when not.
bool StillReplaceable(const fs::path& target, bool existed) {
  struct stat info {};
  // lstat looks at a link itself, so a link put in the target's place is not taken for a regular
  // file. A target that has vanished is fine, even if it existed before.
  if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT;
  if (existed && S_ISREG(info.st_mode)) return true;
  // lstat succeeded and set no errno, but Close translates errno into its result.
  errno = EEXIST;
  return false;
}

}  // namespace

void InjectHostFault(HostFault where, int errnoValue) {
  pendingFaults[static_cast<std::size_t>(where)] = errnoValue;
}

void ClearHostFaults() { pendingFaults.fill(0); }

HostFile::HostFile(int fd, bool writable, fs::path target, fs::path temp, bool targetExisted)
    : fd_(fd),
      writable_(writable),
      target_(std::move(target)),
      temp_(std::move(temp)),
      targetExisted_(targetExisted) {}

// A replacing file destroyed without Close loses its temporary file and leaves the target
// untouched.
HostFile::~HostFile() { Discard(); }

HostFile::Opened HostFile::Open(const fs::path& path, bool writable) {
  // O_NOFOLLOW makes the open fail when the last component is a symbolic link.
  const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {nullptr, DosErrorFromErrno(errno)};
  return {std::unique_ptr<HostFile>(new HostFile(fd, writable, path, {}, true)), kDosOk};
}

HostFile::Opened HostFile::Replace(const fs::path& target, std::optional<fs::perms> keepPerms) {
  for (unsigned attempt = 0;; ++attempt) {
    const fs::path temp = TempPathBeside(target, attempt);
    const int fd =
        ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    // O_EXCL refuses a name already in use, so a leftover or concurrent temporary file only moves
    // on to the next number; other errors end the loop.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {nullptr, DosErrorFromErrno(errno)};
    // fchmod sets the permissions exactly, where the mode given to open would pass through the
    // umask.
    if (keepPerms && ::fchmod(fd, static_cast<mode_t>(*keepPerms)) != 0) {
      const int error = DosErrorFromErrno(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return {nullptr, error};
    }
    // Having permissions to keep doubles as the record that the target existed, which Close checks
    // before renaming.
    return {std::unique_ptr<HostFile>(new HostFile(fd, true, target, temp, keepPerms.has_value())),
            kDosOk};
  }
}

HostFile::Result HostFile::Size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return {0, DosErrorFromErrno(errno)};
  return {info.st_size, kDosOk};
}

// read may deliver less than asked, so it repeats until the span is full or the file ends. A short
// count with kDosOk therefore means end of file.
HostFile::Result HostFile::Read(std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {static_cast<std::int64_t>(done), DosErrorFromErrno(errno)};
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return {static_cast<std::int64_t>(done), kDosOk};
}

HostFile::Result HostFile::Write(std::span<const std::uint8_t> bytes) {
  if (!writable_) return {0, kDosAccessDenied};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        FaultFires(HostFault::kWrite) ? -1 : ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a disk error, or the loop could spin forever.
    if (n <= 0) {
      const int error = n < 0 ? DosErrorFromErrno(errno) : kDosDiskWriteError;
      // The first error sticks, so a later write that succeeds cannot make an incomplete file look
      // complete to Close.
      if (writeError_ == 0) writeError_ = error;
      return {static_cast<std::int64_t>(done), error};
    }
    done += static_cast<std::size_t>(n);
  }
  return {static_cast<std::int64_t>(done), kDosOk};
}

int HostFile::Close() {
  if (!Replacing()) {
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    // closed is tested first, so a failed close keeps its own errno and does not use up the fault.
    return closed && !FaultFires(HostFault::kClose) ? kDosOk : DosErrorFromErrno(errno);
  }
  int error = writeError_;
  // The data must be on the disk before the name points at it.
  if (error == 0 && ::fsync(fd_) != 0) error = DosErrorFromErrno(errno);
  // The descriptor is closed even after an earlier error, but that earlier error is the one
  // returned.
  if (::close(fd_) != 0 && error == 0) error = DosErrorFromErrno(errno);
  // Keeps Discard from closing the same number again, which might by then belong to another file.
  fd_ = -1;
  if (error == 0 && FaultFires(HostFault::kClose)) error = DosErrorFromErrno(errno);
  if (error == 0 && !StillReplaceable(target_, targetExisted_)) error = DosErrorFromErrno(errno);
  if (error == 0 && (FaultFires(HostFault::kRename) || std::rename(temp_.c_str(), target_.c_str()) != 0)) {
    error = DosErrorFromErrno(errno);
  }
  if (error == 0) {
    // The temporary name is gone after the rename, so Discard must have nothing left to unlink.
    temp_.clear();
    error = FlushDirectory(target_.parent_path());
  }
  Discard();
  return error;
}

// Resets both fields, so running it again from the destructor after Close does nothing.
void HostFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (Replacing()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace tarvo
