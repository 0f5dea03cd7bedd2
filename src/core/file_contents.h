#pragma once
/// @file
/// Whole small files through the DOS drive: the configuration, themes and
/// icons are each read only when they are exactly their size, and a theme is
/// written whole or not at all.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/platform/dos/dos_drive.h"

namespace tarvo {

/// Fills head from the start of the plain file at path when it opens in mode
/// and is exactly fileBytes long. Reports nothing and leaves no pending
/// error: false means the file is missing, cannot be opened, has another
/// size or could not be read.
[[nodiscard]] bool ReadFileOfSize(std::string_view path, OpenMode mode, std::int32_t fileBytes,
                                  std::span<std::uint8_t> head);

/// A small file read as ReadFileOfSize reads it and kept, for a reader
/// that shows it again and again (an icon on every paint): it is read again
/// only when the drive reports that the file, or a directory on its path,
/// may have changed since (by this program or any other), so every read
/// gives what reading the file now would give. Where the drive cannot tell,
/// every read reads the file.
class KeptFile {
 public:
  /// The file's bytes when the plain file at path opens read-only and is
  /// exactly fileBytes (more than 0) long; empty otherwise.
  std::span<const std::uint8_t> Read(std::string_view path, std::int32_t fileBytes);

 private:
  std::string path_;
  std::optional<FileMark> mark_;  // of the bytes kept, if any
  std::vector<std::uint8_t> bytes_;
};

/// Creates (or replaces) the file at path with exactly bytes. The old file,
/// if any, stays as it was unless every step succeeded. False on any
/// failure; the pending error is taken.
[[nodiscard]] bool CreateFileWith(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace tarvo
