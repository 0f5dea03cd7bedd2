#pragma once
/// @file
/// An open host file behind a DOS file handle. A replacing file writes to a
/// hidden temporary file beside its target and, only when it is closed after
/// every write succeeded, puts it in place (file_replacement.h): the target
/// is always either the old file or the new one.
///
/// Paths are those the drive's listings gave, inside its root. Each is
/// reached from the root without following a link (directory_fd.h) and
/// opened without following one or waiting, and only a regular file is
/// taken: whatever was put on the way since the name was looked up, a link
/// out of the drive or a FIFO, is refused, never read, written or waited on.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "tarvo/platform/files/host_faults.h"

namespace tarvo {

class FileReplacement;

class HostFile {
 public:
  struct Opened {
    std::unique_ptr<HostFile> file;
    int error = 0;  ///< DOS code when file is empty
  };
  /// path must not be a link: links were resolved when the name was found.
  static Opened Open(const std::filesystem::path& root, const std::filesystem::path& path, bool writable);
  /// target is the regular file to replace, or a new name (newName). Close
  /// refuses (access denied) to put the file in place when target has
  /// meanwhile become anything else: a link, a FIFO, a device, or a file
  /// under the new name.
  static Opened Replace(const std::filesystem::path& root, const std::filesystem::path& target, bool newName);
  ~HostFile();
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  struct Result {
    std::int64_t value = 0;  ///< bytes
    int error = 0;           ///< DOS code
  };
  Result Size() const;
  Result Read(std::span<std::uint8_t> bytes);
  Result Write(std::span<const std::uint8_t> bytes);
  /// Commits a replacing file, or hands a file changed in place to the
  /// host's file keeper; the DOS code of what failed, or 0.
  int Close();

 private:
  HostFile(int fd, bool writable, std::filesystem::path path);
  explicit HostFile(std::unique_ptr<FileReplacement> replacement);
  int fd() const;

  int fd_ = -1;  ///< of an opened file
  bool writable_;
  std::filesystem::path path_;  ///< of an opened file
  bool written_ = false;
  std::unique_ptr<FileReplacement> replacement_;
  int writeError_ = 0;  ///< the first failed write
};

}  // namespace tarvo
