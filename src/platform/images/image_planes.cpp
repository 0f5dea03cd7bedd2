/*
 * Turns a row of palette indices into four bit planes and back, eight pixels at a time through one
 * 64-bit value. Packing gathers one bit from each pixel byte per plane; unpacking spreads each
 * plane byte over eight pixel bytes and merges the planes. A last group of fewer than eight pixels
 * goes through a local array, so neither direction touches memory past the row.
 */
#include "tarvo/platform/images/image_planes.h"

#include <algorithm>

namespace tarvo {
namespace {

constexpr std::uint64_t kLowBitOfEachByte = 0x0101010101010101ULL;

// Bit p of eight pixels as one plane byte, pixel 0 in bit 7: the multiply
// moves bit 0 of byte k to bit 63 - k without carries.
std::uint8_t GatherPlane(std::uint64_t pixels, int plane) {
  return static_cast<std::uint8_t>((((pixels >> plane) & kLowBitOfEachByte) * 0x8040201008040201ULL) >> 56);
}

}  // namespace

void WriteImageHeader(ImageHeader header, std::span<std::uint8_t> buffer) {
  const auto widthWord = static_cast<unsigned>(header.width - 1);
  const auto heightWord = static_cast<unsigned>(header.height - 1);
  // Low byte first: a width of 320 is stored as 319, the bytes 3F 01.
  buffer[0] = static_cast<std::uint8_t>(widthWord);
  buffer[1] = static_cast<std::uint8_t>(widthWord >> 8);
  buffer[2] = static_cast<std::uint8_t>(heightWord);
  buffer[3] = static_cast<std::uint8_t>(heightWord >> 8);
}

void PackImageRow(std::span<const std::uint8_t> indices, std::span<std::uint8_t> planes) {
  const std::size_t width = indices.size();
  const std::size_t planeBytes = ImagePlaneBytes(static_cast<int>(width));
  for (std::size_t group = 0; group < planeBytes; ++group) {
    const std::size_t first = group * 8;
    std::uint64_t pixels;
    if (first + 8 <= width) {
      pixels = LoadPixels8(indices.data() + first);
    } else {
      // Pixels past the right edge pad the last byte with zero bits.
      std::uint8_t tail[8] = {};
      std::copy(indices.begin() + first, indices.end(), tail);
      pixels = LoadPixels8(tail);
    }
    for (int plane = 0; plane < kImagePlanes; ++plane) {
      // Planes follow one another within the row: at width 10, pixel 9 has its plane 2 bit in
      // planes[2 * 2 + 1], bit 6.
      planes[plane * planeBytes + group] = GatherPlane(pixels, plane);
    }
  }
}

void UnpackImageRow(std::span<const std::uint8_t> planes, std::span<std::uint8_t> indices) {
  const std::size_t width = indices.size();
  const std::size_t planeBytes = ImagePlaneBytes(static_cast<int>(width));
  for (std::size_t group = 0; group < planeBytes; ++group) {
    std::uint64_t pixels = 0;
    for (int plane = 0; plane < kImagePlanes; ++plane) {
      // Each spread byte is 0 or 1, so a shift of at most 3 cannot reach the neighbouring pixel.
      pixels |= SpreadBits(planes[plane * planeBytes + group]) << plane;
    }
    const std::size_t first = group * 8;
    if (first + 8 <= width) {
      StorePixels8(indices.data() + first, pixels);
    } else {
      std::uint8_t tail[8];
      StorePixels8(tail, pixels);
      std::copy(tail, tail + (width - first), indices.begin() + first);
    }
  }
}

}  // namespace tarvo
