#include "tarvo/core/file_contents.h"

#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

bool ReadFileOfSize(std::string_view path, OpenMode mode, std::int32_t fileBytes, std::span<std::uint8_t> head) {
  if (!FileExists(path)) return false;
  DosFile file(Dos());
  if (!file.Open(path, mode)) {
    Dos().TakePendingError();
    return false;
  }
  const bool read = file.Size() == fileBytes && file.Read(head) == head.size();
  // A file only read from has nothing to lose in its close.
  static_cast<void>(file.Close());
  Dos().TakePendingError();
  return read;
}

std::span<const std::uint8_t> KeptFile::Read(std::string_view path, std::int32_t fileBytes) {
  if (mark_ && path_ == path && bytes_.size() == static_cast<std::size_t>(fileBytes) && Dos().Unchanged(*mark_)) {
    return bytes_;
  }
  // Marked before it is read: a change while it is read counts.
  mark_ = Dos().WatchFile(path);
  path_ = path;
  bytes_.resize(static_cast<std::size_t>(fileBytes));
  if (!ReadFileOfSize(path, OpenMode::kReadOnly, fileBytes, bytes_)) {
    mark_.reset();
    bytes_.clear();
  }
  return bytes_;
}

bool CreateFileWith(std::string_view path, std::span<const std::uint8_t> bytes) {
  DosFile file(Dos());
  // A file that is not closed after a complete write is dropped unseen.
  const bool written = file.Create(path) && file.Write(bytes) == bytes.size() && file.Close();
  Dos().TakePendingError();
  return written;
}

}  // namespace tarvo
