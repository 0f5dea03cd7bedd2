#pragma once
/// @file
/// Whole small files through the DOS drive: the configuration, themes and
/// icons are each read only when they are exactly their size, and a theme is
/// written whole or not at all.
#include <cstdint>
#include <span>
#include <string_view>

#include "tarvo/platform/dos/dos_drive.h"

namespace tarvo {

/// Fills head from the start of the plain file at path when it opens in mode
/// and is exactly fileBytes long. Reports nothing and leaves no pending
/// error: false means the file is missing, cannot be opened, has another
/// size or could not be read.
[[nodiscard]] bool ReadFileOfSize(std::string_view path, OpenMode mode, std::int32_t fileBytes,
                                  std::span<std::uint8_t> head);

/// Creates (or replaces) the file at path with exactly bytes. The old file,
/// if any, stays as it was unless every step succeeded. False on any
/// failure; the pending error is taken.
[[nodiscard]] bool CreateFileWith(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace tarvo
