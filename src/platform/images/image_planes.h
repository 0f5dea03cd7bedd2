#pragma once
/// @file
/// The pieces of the image-buffer format that both the screen and the icon
/// encoder build on: the header and the four bit planes of one row, handled
/// eight pixels at a time.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tarvo {

/// Sides of an image, 1 to kMaxImageSide each.
struct ImageHeader {
  int width = 0;
  int height = 0;
};

inline constexpr std::size_t kImageHeaderBytes = 4;
inline constexpr std::size_t kImageTrailerBytes = 2;
inline constexpr int kImagePlanes = 4;
/// Width - 1 and height - 1 must fit the 16-bit header words.
inline constexpr int kMaxImageSide = 65536;

constexpr std::size_t ImagePlaneBytes(int width) { return static_cast<std::size_t>(width + 7) / 8; }
constexpr std::size_t ImageRowBytes(int width) { return kImagePlanes * ImagePlaneBytes(width); }

namespace image_planes_detail {

constexpr std::uint64_t ReverseBytes(std::uint64_t v) {
  std::uint64_t reversed = 0;
  for (int k = 0; k < 8; ++k) reversed |= ((v >> (8 * k)) & 0xFF) << (8 * (7 - k));
  return reversed;
}

constexpr std::array<std::uint64_t, 256> MakeSpreadBitsTable() {
  std::array<std::uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int k = 0; k < 8; ++k) table[bits] |= static_cast<std::uint64_t>((bits >> (7 - k)) & 1) << (8 * k);
  }
  return table;
}

inline constexpr std::array<std::uint64_t, 256> kSpreadBitsTable = MakeSpreadBitsTable();

}  // namespace image_planes_detail

/// Sides must be 1..kMaxImageSide; the buffer must hold the header.
void WriteImageHeader(ImageHeader header, std::span<std::uint8_t> buffer);

/// The four planes (plane 0 first) of indices.size() pixels; `planes` holds
/// ImageRowBytes of them. Bits 4..7 of the indices are ignored.
void PackImageRow(std::span<const std::uint8_t> indices, std::span<std::uint8_t> planes);
/// The reverse: indices.size() pixels, each 0..15.
void UnpackImageRow(std::span<const std::uint8_t> planes, std::span<std::uint8_t> indices);

/// Eight pixels in one value, pixel k in byte k whatever the host's byte
/// order. Inline, because text drawing uses them for every glyph row.
inline std::uint64_t LoadPixels8(const std::uint8_t* pixels) {
  std::uint64_t v;
  std::memcpy(&v, pixels, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = image_planes_detail::ReverseBytes(v);
  return v;
}

inline void StorePixels8(std::uint8_t* pixels, std::uint64_t value) {
  if constexpr (std::endian::native == std::endian::big) value = image_planes_detail::ReverseBytes(value);
  std::memcpy(pixels, &value, sizeof value);
}

/// Pixel k is bit 7 - k of `bits`, as 0 or 1.
inline std::uint64_t SpreadBits(std::uint8_t bits) { return image_planes_detail::kSpreadBitsTable[bits]; }

}  // namespace tarvo
