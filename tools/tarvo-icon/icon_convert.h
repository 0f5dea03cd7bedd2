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
// The largest scale of a PNG: a 512 x 512 picture.
inline constexpr int kMaxIconScale = 16;

// The exact size of an icon file.
std::size_t IconFileBytes();

// False unless the picture is an icon at the scale: 32 x 32 times scale.
bool CheckIconSize(PictureSize size, int scale, std::string& error);

// Accepts exactly IconFileBytes() bytes whose header announces 32 x 32.
bool DecodeIconFile(std::span<const std::uint8_t> bytes, IndexedImage& icon, std::string& error);
// The image must be 32 x 32.
std::vector<std::uint8_t> EncodeIconFile(const IndexedImage& icon);

// Every pixel becomes a factor x factor block.
IndexedImage Enlarge(const IndexedImage& image, int factor);
// The other way: each factor x factor block, which must be of one colour,
// becomes a pixel.
bool Shrink(const IndexedImage& image, int factor, IndexedImage& small, std::string& error);

// The tool's conversions. Each checks the size of in before reading it,
// writes out only when everything succeeded, as whole_file.h writes every
// file, and gives an error that names the file at fault. PNGs are written
// with the screen's pixel shape; a scale makes each icon pixel a block of
// scale x scale PNG pixels.
bool IconToPng(const std::filesystem::path& in, const std::filesystem::path& out, int scale, std::string& error);
bool PngToIcon(const std::filesystem::path& in, const std::filesystem::path& out, int scale, std::string& error);
bool TextToIcon(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error);
bool IconToText(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error);
// The text form of the icon file in.
bool IconText(const std::filesystem::path& in, std::string& text, std::string& error);

}  // namespace tarvo
