/*
 * A DosFile holds at most one handle into the drive's table of open files and passes each
 * operation on to the HostFile behind it. Open and Create first let go of the handle held before,
 * and so does the destructor. The DOS code of a failure is left with the drive through SetIoError,
 * while the return value is only -1, a count or false.
 */
#include <algorithm>
#include <limits>

#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/dos/host_file.h"

namespace tarvo {

DosFile::DosFile(DosDrive& drive) : drive_(drive) {}

DosFile::~DosFile() { Release(); }

bool DosFile::Open(std::string_view path, OpenMode mode) {
  Release();
  handle_ = drive_.OpenHandle(path, mode);
  return IsOpen();
}

bool DosFile::Create(std::string_view path) {
  Release();
  handle_ = drive_.CreateHandle(path);
  return IsOpen();
}

std::int32_t DosFile::Size() {
  HostFile* file = OpenFile();
  if (file == nullptr) return -1;
  const HostFile::Result size = file->Size();
  if (size.error != kDosOk) {
    drive_.SetIoError(size.error);
    return -1;
  }
  // A size above 2147483647 is reported as that number; a plain cast could turn it negative and
  // look like the -1 of a failure.
  return static_cast<std::int32_t>(std::min<std::int64_t>(size.value, std::numeric_limits<std::int32_t>::max()));
}

std::size_t DosFile::Read(std::span<std::uint8_t> bytes) {
  HostFile* file = OpenFile();
  if (file == nullptr) return 0;
  const HostFile::Result read = file->Read(bytes);
  if (read.error != kDosOk) drive_.SetIoError(read.error);
  // The count is passed on even when an error was set, so callers must check both.
  return static_cast<std::size_t>(read.value);
}

std::size_t DosFile::Write(std::span<const std::uint8_t> bytes) {
  HostFile* file = OpenFile();
  if (file == nullptr) return 0;
  const HostFile::Result written = file->Write(bytes);
  if (written.error != kDosOk) drive_.SetIoError(written.error);
  return static_cast<std::size_t>(written.value);
}

bool DosFile::Close() {
  if (!IsOpen()) {
    drive_.SetIoError(kDosInvalidHandle);
    return false;
  }
  const bool closed = drive_.CloseHandle(handle_);
  // The drive frees the slot even when closing fails, so the handle is forgotten in either case.
  handle_ = -1;
  return closed;
}

HostFile* DosFile::OpenFile() {
  HostFile* file = drive_.File(handle_);
  if (file == nullptr) drive_.SetIoError(kDosInvalidHandle);
  return file;
}

void DosFile::Release() {
  // Discarding skips HostFile::Close and reports nothing, unlike Close above.
  if (IsOpen()) drive_.DiscardHandle(handle_);
  handle_ = -1;
}

}  // namespace tarvo
