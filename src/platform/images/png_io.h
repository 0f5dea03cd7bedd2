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

/// The shape of a pixel, for viewers that honour a PNG's pHYs chunk:
/// `across` pixels per unit in x to `down` in y, the unit unnamed, so only
/// the ratio counts.
struct PixelShape {
  std::uint32_t across = 1;
  std::uint32_t down = 1;
};
/// The screen's pixel: 640 x 350 fill a 4:3 display, so a pixel is
/// (4 / 3) / (640 / 350) = 35 / 48 as wide as it is tall, 1.371 times taller
/// than wide. The smallest whole numbers for it: 48 across to 35 down.
inline constexpr PixelShape kScreenPixelShape{48, 35};

/// An 8-bit palette PNG with the 16 EGA colours; false with a reason. With a
/// shape, the file says its pixels have it (else nothing: square).
[[nodiscard]] bool EncodePng(const IndexedImage& image, std::vector<std::uint8_t>& bytes, std::string& error,
                             std::optional<PixelShape> shape = std::nullopt);
/// Encodes the image and writes it as whole_file.h writes every file.
[[nodiscard]] bool WritePng(const std::filesystem::path& file, const IndexedImage& image, std::string& error,
                            std::optional<PixelShape> shape = std::nullopt);

/// Decodes a PNG of any kind whose pixels are all EGA colours; false with a
/// reason that names the first pixel of another colour. A pixel is an EGA
/// colour only when its samples are exactly that colour at the file's own
/// depth (16-bit samples are not rounded), and only at the greatest alpha:
/// the screen has no transparency. A palette index beyond the palette is
/// refused too.
[[nodiscard]] bool DecodePng(std::span<const std::uint8_t> bytes, IndexedImage& image, std::string& error);
/// Far more than any picture of the screen's size needs.
inline constexpr std::uintmax_t kMaxPngFileBytes = 64u << 20;
/// Reads a regular file whole (at most kMaxPngFileBytes) and decodes it.
[[nodiscard]] bool ReadPng(const std::filesystem::path& file, IndexedImage& image, std::string& error);

struct PictureSize {
  int width = 0;
  int height = 0;
};
/// The size a PNG announces, from its header alone: no pixel is decoded, so
/// a picture of the wrong size is refused before its pixels cost anything.
[[nodiscard]] std::optional<PictureSize> PngSize(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace tarvo
