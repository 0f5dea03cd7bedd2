#pragma once
// The DOS file services over a virtual drive: drive C: is a host directory,
// every other letter reports "not ready". Names are 8.3, shown upper-case
// and looked up case-insensitively; host names that are not 8.3 names get
// aliases (NAME~1.EXT); dot-files are hidden; read-only comes from the
// owner write bit. Nothing reaches a host path outside the drive directory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

enum DosError : int {
  kDosOk = 0,
  kDosInvalidFunction = 1,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosInvalidDrive = 15,
  kDosNoMoreFiles = 18,
  kDosDiskWriteError = 101,
  kDosWriteProtected = 150,
  kDosDriveNotReady = 152,
  kDosHardwareFailure = 162,
};

enum FileAttribute : std::uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolumeId = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
  kAttrAnyFile = 0x3F,
};

// One directory search in progress.
struct SearchRec {
  std::string name;          // 8.3 as listed, at most 12 characters
  std::uint8_t attr = 0;
  std::uint32_t size = 0;
  // Entries still to report, filled by FindFirst.
  std::vector<SearchRec> pending;
};

// A DOS path split the DOS way: directory up to and including the last
// backslash or colon, then the name up to its first dot, then the
// extension from that dot on.
struct PathParts {
  std::string dir;
  std::string name;
  std::string ext;
};
PathParts SplitPath(std::string_view path);

class DosDrive {
 public:
  // hostRoot is drive C:. hostWorkingDir becomes the DOS current directory
  // when it lies inside hostRoot, else C:\ is. programFile is the host
  // path of the running program (inside hostRoot).
  DosDrive(std::filesystem::path hostRoot, const std::filesystem::path& hostWorkingDir,
           const std::filesystem::path& programFile);
  ~DosDrive();
  DosDrive(const DosDrive&) = delete;
  DosDrive& operator=(const DosDrive&) = delete;

  // The pending I/O error of the last failed operation: returned and
  // cleared, as callers read it.
  int TakeIoResult();
  // The result of the last FindFirst / FindNext (0 = an entry was found).
  int SearchError() const { return searchError_; }

  void MkDir(std::string_view path);
  // A path, or a drive alone such as "A:"; failure gives error 3 (15 for a
  // drive that is not there).
  void ChDir(std::string_view path);
  // "C:\" or "C:\THEMES": the current directory of a drive (0 = current
  // drive, 1 = A, ...), upper-case, without a trailing backslash except at
  // the root.
  std::string GetDir(int drive);
  // Free bytes on a drive (0 = current, 1 = A, ...); -1 when the drive is
  // invalid or not ready.
  std::int64_t DiskFree(int drive);

  // Directory search with DOS wild cards ("*.BIN", "*.*" matching names
  // without an extension too, "?"). attr 0 or 32 finds plain files, 16
  // adds directories (with "." and ".." outside the root). Sets
  // SearchError: 0 found, 18 no match in an existing directory, 3 when the
  // directory is missing.
  void FindFirst(std::string_view pattern, std::uint8_t attr, SearchRec& rec);
  void FindNext(SearchRec& rec);

  // Full DOS path of the running program, such as "C:\THEMEEDI.EXE".
  std::string ProgramPath() const;
  // The host path a DOS path stands for, when it can be resolved inside
  // the drive (for tests and tools; the toolkit itself never needs it).
  std::optional<std::filesystem::path> HostPath(std::string_view dosPath);

  struct OpenFile;  // host side of an open file
  // Internal to DosFile.
  int OpenHandle(std::string_view path, bool write, bool create);
  OpenFile* Handle(int handle);
  void CloseHandle(int handle);
  void SetIoError(int code) { ioError_ = code; }

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  int ioError_ = 0;
  int searchError_ = 0;
};

enum class OpenMode { kReadOnly, kReadWrite };

// A file of 1-byte records. Every failure sets the drive's pending I/O
// error. A created file replaces the old one only when it is closed after
// every write succeeded, so a failed save never leaves a half-written file.
class DosFile {
 public:
  explicit DosFile(DosDrive& drive);
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  bool Open(std::string_view path, OpenMode mode);  // 2, 3, 5 on failure
  bool Create(std::string_view path);               // create or truncate
  bool IsOpen() const { return handle_ >= 0; }
  std::int32_t Size();
  // Returns how many bytes were transferred.
  std::size_t Read(std::span<std::uint8_t> bytes);
  std::size_t Write(std::span<const std::uint8_t> bytes);
  // For a created file, commits it; false (and the I/O error set) when the
  // file could not be written completely, in which case the old file stays.
  bool Close();

 private:
  DosDrive& drive_;
  int handle_ = -1;
};

}  // namespace tarvo
