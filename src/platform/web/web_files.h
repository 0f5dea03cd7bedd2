#pragma once
/// @file
/// The page's file controls beside the screen: files of one kind that the
/// user brings into a directory of the drive from the host (an upload) and
/// takes out again (a download, which the page does by itself).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

struct FileOffer {
  std::string_view directory;  ///< a directory in the root of drive C:
  std::string_view extension;  ///< with its dot, upper-case, such as ".BIN"
  std::size_t bytes = 0;       ///< the size every such file has
};

struct UploadResult {
  bool saved = false;
  std::string message;  ///< for the page to show either way
  std::string dosPath;  ///< of the saved file, such as "C:\\THEMES\\NIGHT.BIN"
};

/// Puts an uploaded file into the offer's directory under the drive's host
/// root, under its name in capitals, written as every file is (whole, or
/// not at all; an older file of that name is replaced). Refuses a name that
/// is no 8.3 name with the offer's extension, and a file of another size.
UploadResult AcceptUpload(const std::filesystem::path& driveRoot, const FileOffer& offer, std::string_view name,
                          std::span<const std::uint8_t> bytes);

/// What a page's program does with the files the browser keeps: one that
/// saves keeps the storage (one page at a time), one that only reads never
/// takes it from another.
enum class PageFiles { kReadsOnly, kSaves };

}  // namespace tarvo
