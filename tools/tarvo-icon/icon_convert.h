#pragma once
// Conversions between an icon file (one 32 x 32 image buffer of the screen,
// 518 bytes), a PNG in the EGA colours and the text form of icon_text.h.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tarvo/platform/images/png_io.h"

namespace tarvo {

inline constexpr int kIconSide = 32;

// The exact size of an icon file.
std::size_t IconFileBytes();

// False unless the picture is 32 x 32.
bool CheckIconSize(PictureSize size, std::string& error);

// Accepts exactly IconFileBytes() bytes whose header announces 32 x 32.
bool DecodeIconFile(std::span<const std::uint8_t> bytes, IndexedImage& icon, std::string& error);
// The image must be 32 x 32.
std::vector<std::uint8_t> EncodeIconFile(const IndexedImage& icon);

// Every pixel becomes a factor x factor block.
IndexedImage Enlarge(const IndexedImage& image, int factor);

// The tool's conversions. Each checks the size of in before reading it,
// writes out only when everything succeeded, as whole_file.h writes every
// file, and gives an error that names the file at fault.
bool IconToPng(const std::filesystem::path& in, const std::filesystem::path& out, int scale, std::string& error);
bool PngToIcon(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error);
bool TextToIcon(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error);
bool IconToText(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error);

}  // namespace tarvo
