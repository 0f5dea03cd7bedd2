#pragma once
/// @file
/// Whole-file reads and writes on the host, for the programs around the
/// toolkit (the tools, screenshots, golden pictures), with one policy for
/// every file they write:
/// - the new content goes to a temporary file beside the target, which is
///   flushed and renamed over it (file_replacement.h): a failure leaves the
///   old file whole and nothing beside it;
/// - a symbolic link is written through: the file it names is replaced and
///   the link kept; a link to nothing is refused (a drive's own files go
///   through the drive, which writes through no link at all);
/// - anything but a regular file (a directory, FIFO, device, socket) is
///   refused, and so is a read-only file (owner write bit clear), whoever
///   runs the program;
/// - a replaced file keeps its permissions (and owner, where the process
///   may give files away); a new file gets 0666 less the umask;
/// - the replacement is a new file under the same name: other hard links
///   to the old file keep the old content.
/// Errors name the file as the caller gave it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

/// The size of a regular file to be read, looked at before any of it is.
[[nodiscard]] std::optional<std::uintmax_t> InputFileSize(const std::filesystem::path& file, std::string& error);

/// Reads a regular file of at most maxBytes; a larger one is refused at
/// once, unread.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                 std::vector<std::uint8_t>& bytes, std::string& error);
/// Reads a regular file of exactly size bytes; any other size is refused
/// unread as `"<file>: the file has N bytes, <what> has <size>"`.
[[nodiscard]] bool ReadFileOfExactSize(const std::filesystem::path& file, std::uintmax_t size, std::string_view what,
                                       std::vector<std::uint8_t>& bytes, std::string& error);

[[nodiscard]] bool WriteWholeFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                  std::string& error);

}  // namespace tarvo
