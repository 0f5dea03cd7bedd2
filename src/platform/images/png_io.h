#pragma once
/// @file
/// 16-colour pictures as PNG files in the EGA palette: screenshots, golden
/// images and the icon tool.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvo {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  ///< palette numbers 0..15, row by row
};

/// An 8-bit palette PNG with the 16 EGA colours; false with a reason.
[[nodiscard]] bool EncodePng(const IndexedImage& image, std::vector<std::uint8_t>& bytes, std::string& error);
/// Encodes the image and writes it as whole_file.h writes every file.
[[nodiscard]] bool WritePng(const std::filesystem::path& file, const IndexedImage& image, std::string& error);
/// Reads any PNG whose pixels are all EGA colours; false with a reason that
/// names the first pixel of another colour. A pixel is an EGA colour only
/// when its samples are exactly that colour at the file's own depth (16-bit
/// samples are not rounded), and only at the greatest alpha: the screen has
/// no transparency. A palette index beyond the palette is refused too.
[[nodiscard]] bool ReadPng(const std::filesystem::path& file, IndexedImage& image, std::string& error);

struct PictureSize {
  int width = 0;
  int height = 0;
};
/// The size a PNG announces, from its header alone: no pixel is read.
[[nodiscard]] std::optional<PictureSize> ReadPngSize(const std::filesystem::path& file, std::string& error);

}  // namespace tarvo
