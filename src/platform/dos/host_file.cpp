/*
 * Backs a DOS file handle with either a descriptor opened in place or a FileReplacement whose
 * temporary file takes the target's name at Close. Open and Replace make the object, and Size,
 * Read and Write reach either kind through fd(). Write notes that bytes went out and which failure
 * came first, and Close acts on both. A replacing file destroyed without Close is discarded and
 * its target stays as it was.
 */
#include "tarvo/platform/dos/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/host_errors.h"
#include "tarvo/platform/files/directory_fd.h"
#include "tarvo/platform/files/file_replacement.h"
#include "tarvo/platform/files/own_writes.h"

namespace tarvo {

namespace fs = std::filesystem;

HostFile::HostFile(int fd, bool writable, fs::path path) : fd_(fd), writable_(writable), path_(std::move(path)) {}

HostFile::HostFile(std::unique_ptr<FileReplacement> replacement)
    : writable_(true), replacement_(std::move(replacement)) {}

HostFile::~HostFile() {
  if (fd_ >= 0) ::close(fd_);
}

int HostFile::fd() const { return replacement_ ? replacement_->fd() : fd_; }

HostFile::Opened HostFile::Open(const fs::path& root, const fs::path& path, bool writable) {
  int error = 0;
  const DirectoryFd dir = DirectoryFd::OpenInside(root, path.parent_path(), error);
  if (!dir.valid()) return {nullptr, DosErrorFromErrno(error)};
  const std::string name = path.filename().string();
  // Looked at before it is opened, so that no device is ever opened.
  struct stat info {};
  if (::fstatat(dir.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {nullptr, DosErrorFromErrno(errno)};
  if (!S_ISREG(info.st_mode)) return {nullptr, kDosFileNotFound};
  // Writable means O_RDWR, not O_WRONLY, because Close may have to read the whole file back
  // through this descriptor for the keeper.
  const int fd =
      ::openat(dir.get(), name.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  // ELOOP here means the name itself became a link after the check above. The directory was
  // already reached, so this is "file not found", not the table's "path not found".
  if (fd < 0) return {nullptr, errno == ELOOP ? kDosFileNotFound : DosErrorFromErrno(errno)};
  // And again once open: a FIFO swapped in between opened without waiting.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {nullptr, kDosFileNotFound};
  }
  return {std::unique_ptr<HostFile>(new HostFile(fd, writable, path)), kDosOk};
}

HostFile::Opened HostFile::Replace(const fs::path& root, const fs::path& target, bool newName) {
  int error = 0;
  DirectoryFd dir = DirectoryFd::OpenInside(root, target.parent_path(), error);
  if (!dir.valid()) return {nullptr, DosErrorFromErrno(error)};
  std::unique_ptr<FileReplacement> replacement =
      FileReplacement::Begin(std::move(dir), target.filename().string(), !newName, target, error);
  if (!replacement) return {nullptr, DosErrorFromErrno(error)};
  return {std::unique_ptr<HostFile>(new HostFile(std::move(replacement))), kDosOk};
}

// For a replacing file this is the size of the temporary, 0 before the first write, not that of
// the target.
HostFile::Result HostFile::Size() const {
  struct stat info {};
  if (::fstat(fd(), &info) != 0) return {0, DosErrorFromErrno(errno)};
  return {info.st_size, kDosOk};
}

// A short count without an error means the end of the file: with 10 bytes left and room for 16,
// the value is 10 and the error kDosOk.
HostFile::Result HostFile::Read(std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  const int error = ReadAll(fd(), bytes, done);
  return {static_cast<std::int64_t>(done), DosErrorFromErrno(error)};
}

HostFile::Result HostFile::Write(std::span<const std::uint8_t> bytes) {
  if (!writable_) return {0, kDosAccessDenied};
  CountOwnFileWrite();
  std::size_t done = 0;
  const int error = DosErrorFromErrno(WriteAll(fd(), bytes, done));
  written_ = written_ || done > 0;
  // The first failure stays even if later writes succeed, since the file would still have a gap
  // when Close decides whether to commit.
  if (error != kDosOk && writeError_ == kDosOk) writeError_ = error;
  return {static_cast<std::int64_t>(done), error};
}

int HostFile::Close() {
  if (!replacement_) {
    // KeepFile reads through the descriptor, so it has to run before the close.
    const int kept = written_ ? KeepFile(path_, fd_) : 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (kept != 0) return DosErrorFromErrno(kept);
    return closed && !HostFaultFires(HostFault::kClose) ? kDosOk : DosErrorFromErrno(errno);
  }
  // A file that missed a write is never put in place.
  const int error = writeError_ != kDosOk ? writeError_ : DosErrorFromErrno(replacement_->Commit());
  replacement_.reset();
  return error;
}

}  // namespace tarvo
