/*
 * Carries out the drive's directory, free-space and file-watch requests on the host. A DOS path is
 * first looked up through impl_, which holds the directory tree and the current directory as a
 * list of names. MakeDirectory and ChangeDirectory leave a failure in ioError_ for
 * TakePendingError to fetch and clear, while WatchFile and HostPath just return nothing and leave
 * that error as it was.
 */
#include "tarvo/platform/dos/dos_drive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "tarvo/platform/dos/dos_drive_impl.h"
#include "tarvo/platform/dos/host_errors.h"
#include "tarvo/platform/files/directory_fd.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

constexpr int kDriveNumberC = 3;
constexpr int kLastDriveNumber = 26;
constexpr mode_t kNewDirectoryMode = 0777;  // less the umask

}  // namespace

DosDrive::DosDrive(const fs::path& hostRoot, const fs::path& hostWorkingDir, const fs::path& programFile,
                   DriveWriters writers)
    : impl_(std::make_unique<Impl>(hostRoot, hostWorkingDir, programFile)), fileWatch_(writers) {}

DosDrive::~DosDrive() = default;

int DosDrive::TakePendingError() {
  const int result = ioError_;
  ioError_ = kDosOk;
  return result;
}

void DosDrive::MakeDirectory(std::string_view path) {
  const PathTarget target = impl_->Find(path);
  if (target.error != kDosOk) return SetIoError(target.error);
  if (target.entry || !target.newHostName || target.parent.readOnly) {
    return SetIoError(kDosAccessDenied);
  }
  // Made in the directory as reached from the root, not by its path.
  // Something that appeared under the name since it was looked up counts
  // as an existing name (EEXIST): only a directory made here is a success.
  int error = 0;
  const DirectoryFd parent = DirectoryFd::OpenInside(impl_->tree.root(), target.parent.path, error);
  // When the parent could not be opened, error already holds the reason from OpenInside, so both
  // failures go through the same mapping.
  if (parent.valid() && ::mkdirat(parent.get(), target.newHostName->c_str(), kNewDirectoryMode) != 0) error = errno;
  if (error != 0) SetIoError(DosErrorFromErrno(error));
}

void DosDrive::ChangeDirectory(std::string_view path) {
  ResolvedPath resolved = impl_->Resolve(path);
  if (resolved.error != kDosOk) return SetIoError(resolved.error);
  // Any failure to locate the directory becomes error 3, and currentDir is replaced only after
  // this check, so a failed change keeps the old one.
  if (impl_->tree.Locate(resolved.names).error != kDosOk) return SetIoError(kDosPathNotFound);
  impl_->currentDir = std::move(resolved.names);
}

std::string DosDrive::CurrentDirectory(int drive) {
  if (drive == 0 || drive == kDriveNumberC) return DosPathText(impl_->currentDir);
  if (drive < 1 || drive > kLastDriveNumber) return {};
  // Other letters have no current directory of their own and answer with their root: drive 4 gives
  // "D:\".
  return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
}

std::int64_t DosDrive::FreeSpace(int drive) {
  if (drive != 0 && drive != kDriveNumberC) return -1;
  std::error_code error;
  const fs::space_info space = fs::space(impl_->tree.root(), error);
  if (error) return -1;
  // Capped so that a huge count cannot turn negative and pass for the -1 of a failure.
  return static_cast<std::int64_t>(std::min<std::uintmax_t>(space.available, std::numeric_limits<std::int64_t>::max()));
}

std::string DosDrive::ProgramPath() const { return impl_->programPath; }

std::optional<FileMark> DosDrive::WatchFile(std::string_view path) {
  const PathTarget target = impl_->Find(path);
  if (target.error != kDosOk || target.trailingSeparator || !target.entry || target.entry->isDirectory ||
      target.entry->throughLink) {
    return std::nullopt;
  }
  return fileWatch_.Mark(impl_->tree.root(), target.entry->hostPath);
}

std::optional<fs::path> DosDrive::HostPath(std::string_view dosPath) {
  const PathTarget target = impl_->Find(dosPath);
  if (target.error != kDosOk || !target.entry) return std::nullopt;
  return target.entry->hostPath;
}

}  // namespace tarvo
