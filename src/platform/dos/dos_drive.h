#pragma once
/// @file
/// The DOS file services over a virtual drive: drive C: is a host directory,
/// every other letter reports "not ready". Names are 8.3, shown upper-case
/// and looked up case-insensitively; host names that are not 8.3 names get
/// aliases (NAME~1.EXT), and a name once given names the same host file for
/// as long as the drive lives; dot-files are hidden, and so are links that
/// leave the drive, FIFOs and devices, which the drive never replaces;
/// read-only comes from the owner write bit. Symbolic links are followed
/// only when their target stays inside the drive directory; nothing reaches
/// a host path outside it.
///
/// Error codes: a missing file is 2, a missing or malformed path 3, the
/// open-file limit 4, a read-only file or directory, an existing name or a
/// directory where a file is meant 5. A: and B: are floppy drives without a
/// disk (152, "Drive not ready"); every other letter but C: is no drive at
/// all (15). Host errors map as ENOENT 2, ENOTDIR 3, EACCES/EPERM 5, EROFS
/// 150, ENOSPC/EFBIG 101, anything unexpected 162.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/dos_path.h"
#include "tarvo/platform/dos/file_watch.h"

namespace tarvo {

/// One entry a directory search reports.
struct FoundEntry {
  std::string name;  ///< 8.3 as listed, at most 12 characters
  std::uint8_t attr = 0;
  std::uint32_t size = 0;
};

/// One directory search in progress: the entry found last, and the entries
/// still to report (FindFirst fills them, last one first).
struct DirectorySearch : FoundEntry {
  std::vector<FoundEntry> pending;
};

enum class OpenMode { kReadOnly, kReadWrite };

class HostFile;

class DosDrive {
 public:
  /// At most this many files are open at once; one more gives error 4.
  static constexpr int kMaxOpenFiles = 16;

  /// hostRoot is drive C:. hostWorkingDir becomes the DOS current directory
  /// when it lies inside hostRoot, else C:\\ is. programFile is the host
  /// path of the running program (inside hostRoot). writers tells who may
  /// change the files, and so how WatchFile learns of a change.
  DosDrive(const std::filesystem::path& hostRoot, const std::filesystem::path& hostWorkingDir,
           const std::filesystem::path& programFile, DriveWriters writers = DriveWriters::kAnyProcess);
  ~DosDrive();
  DosDrive(const DosDrive&) = delete;
  DosDrive& operator=(const DosDrive&) = delete;

  /// The error of the last failed operation, returned and cleared, as
  /// callers read it. Successful operations leave it alone.
  int TakePendingError();
  /// The result of the last FindFirst / FindNext (0 = an entry was found).
  int SearchError() const { return searchError_; }

  /// Failure: 5 when the name exists or the parent is read-only, 3 when the
  /// parent is missing.
  void MakeDirectory(std::string_view path);
  /// A path, or a drive alone such as "A:"; failure gives error 3 (152 or
  /// 15 for a drive that is not there).
  void ChangeDirectory(std::string_view path);
  /// The current directory of a drive (0 = current drive, 1 = A, ...), such
  /// as `"C:\THEMES"`, upper-case, without a trailing backslash except at
  /// the root (C:\\). Empty for a number that is no drive letter.
  std::string CurrentDirectory(int drive);
  /// Free bytes on a drive (0 = current, 1 = A, ...); -1 when the drive is
  /// invalid or not ready.
  std::int64_t FreeSpace(int drive);

  /// Directory search with DOS wild cards ("*.BIN", "*.*" matching names
  /// without an extension too, "*" only those, "?"). Plain files are always
  /// found; attr 16 adds directories (with "." and ".." outside the root).
  /// Sets SearchError: 0 found, 18 no match in an existing directory, 3
  /// when the directory is missing or the pattern empty.
  void FindFirst(std::string_view pattern, std::uint8_t attr, DirectorySearch& rec);
  void FindNext(DirectorySearch& rec);

  /// Full DOS path of the running program, such as `"C:\THEMEEDI.EXE"`.
  std::string ProgramPath() const;
  /// For a caller that keeps what it reads of a file: a mark, taken before
  /// the read, that stays Unchanged until the file or a directory on its
  /// path changes (file_watch.h). None, and nothing may be kept, when the
  /// path names no plain file, a file through a link, or the host cannot
  /// report changes. Leaves the pending error alone.
  std::optional<FileMark> WatchFile(std::string_view path);
  /// Whether nothing has changed the file of the mark since it was taken.
  bool Unchanged(const FileMark& mark) { return fileWatch_.Unchanged(mark); }

  /// The host path a DOS path stands for, when it names an existing entry
  /// inside the drive (for tests and tools; the toolkit itself never needs
  /// it). Leaves the pending error alone.
  std::optional<std::filesystem::path> HostPath(std::string_view dosPath);

 private:
  friend class DosFile;
  /// Handles of open files for DosFile; -1 and the error set on failure.
  int OpenHandle(std::string_view path, OpenMode mode);
  int CreateHandle(std::string_view path);
  HostFile* File(int handle);  ///< nullptr when the handle is not open
  /// Commits a created file; false and the error set when that failed.
  bool CloseHandle(int handle);
  /// Closes without committing: a created file is dropped.
  void DiscardHandle(int handle);
  void SetIoError(int code) { ioError_ = code; }

  class Impl;
  std::unique_ptr<Impl> impl_;
  FileWatch fileWatch_;
  int ioError_ = 0;
  int searchError_ = 0;
};

/// A file of 1-byte records. Every failure sets the drive's pending I/O
/// error (6 when the file is not open). A created file replaces the old one
/// only when it is closed after every write succeeded, so a failed save
/// never leaves a half-written file; a created file that is destroyed
/// without Close is dropped and the old one stays.
class DosFile {
 public:
  explicit DosFile(DosDrive& drive);
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  [[nodiscard]] bool Open(std::string_view path, OpenMode mode);  ///< 2, 3, 4, 5 on failure
  [[nodiscard]] bool Create(std::string_view path);               ///< create or truncate
  bool IsOpen() const { return handle_ >= 0; }
  [[nodiscard]] std::int32_t Size();  ///< -1 on failure
  /// Returns how many bytes were transferred; fewer than asked at the end
  /// of the file is no error.
  [[nodiscard]] std::size_t Read(std::span<std::uint8_t> bytes);
  [[nodiscard]] std::size_t Write(std::span<const std::uint8_t> bytes);
  /// For a created file, commits it; false (and the I/O error set) when the
  /// file could not be written completely, in which case the old file stays.
  [[nodiscard]] bool Close();

 private:
  HostFile* OpenFile();
  void Release();

  DosDrive& drive_;
  int handle_ = -1;
};

}  // namespace tarvo
