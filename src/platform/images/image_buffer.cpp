/*
 * Converts whole images between one palette index per byte and the planar buffer, leaving each
 * row's bit work to PackImageRow and UnpackImageRow. Both directions use one layout: row r starts
 * kImageHeaderBytes + r * ImageRowBytes(width) bytes in. Decoding takes its sizes from
 * ReadImageHeader, which has already compared them with the buffer's length.
 */
#include "tarvo/platform/images/image_buffer.h"

#include <algorithm>

namespace tarvo {

std::size_t ImageBufferBytes(int width, int height) {
  // A negative side counts as 0, giving just the 6 bytes of header and trailer instead of a huge
  // unsigned size.
  const int w = std::max(width, 0);
  const std::size_t h = static_cast<std::size_t>(std::max(height, 0));
  return kImageHeaderBytes + ImageRowBytes(w) * h + kImageTrailerBytes;
}

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> buffer) {
  if (buffer.size() < kImageHeaderBytes) return std::nullopt;
  const ImageHeader header{(buffer[0] | (buffer[1] << 8)) + 1, (buffer[2] | (buffer[3] << 8)) + 1};
  // The trailing two bytes carry no pixels, so a buffer without them still
  // draws.
  const std::size_t pixelBytes = ImageRowBytes(header.width) * static_cast<std::size_t>(header.height);
  if (buffer.size() < kImageHeaderBytes + pixelBytes) return std::nullopt;
  return header;
}

std::vector<std::uint8_t> EncodeImage(int width, int height, std::span<const std::uint8_t> indices) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return {};
  const auto w = static_cast<std::size_t>(width);
  if (indices.size() < w * static_cast<std::size_t>(height)) return {};
  // The zero fill already supplies the trailer. For 10 x 3 pixels a plane row takes 2 bytes and a
  // full row 8, so the buffer has 4 + 24 + 2 = 30 bytes.
  std::vector<std::uint8_t> buffer(ImageBufferBytes(width, height), 0);
  WriteImageHeader({width, height}, buffer);
  const std::size_t rowBytes = ImageRowBytes(width);
  for (int row = 0; row < height; ++row) {
    PackImageRow(indices.subspan(row * w, w), std::span(buffer).subspan(kImageHeaderBytes + row * rowBytes, rowBytes));
  }
  return buffer;
}

void DecodeImage(std::span<const std::uint8_t> buffer, std::span<std::uint8_t> indices) {
  const auto header = ReadImageHeader(buffer);
  if (!header) return;
  const auto w = static_cast<std::size_t>(header->width);
  if (indices.size() < w * static_cast<std::size_t>(header->height)) return;
  const std::size_t rowBytes = ImageRowBytes(header->width);
  for (int row = 0; row < header->height; ++row) {
    UnpackImageRow(buffer.subspan(kImageHeaderBytes + row * rowBytes, rowBytes), indices.subspan(row * w, w));
  }
}

}  // namespace tarvo
