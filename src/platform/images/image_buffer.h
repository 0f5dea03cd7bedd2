#pragma once
/// @file
/// The one image-buffer format of the screen, its saved areas and the icon
/// files: width - 1 and height - 1 as 16-bit little-endian words, then for
/// each row the four bit planes (plane p holds bit p of the colour, bit 7 of
/// a byte is the leftmost pixel) of ceil(w / 8) bytes each, then two bytes
/// of zero.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tarvo/platform/images/image_planes.h"

namespace tarvo {

/// Bytes needed for a w x h image; may exceed 16 bits (the screen's
/// ImageSize reports 0 from 64 KB up).
std::size_t ImageBufferBytes(int width, int height);

/// Reads the header; none when the buffer is too short for the header or
/// for the pixel data it announces.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> buffer);

/// Palette indices (0..15, row by row) into the buffer format and back.
/// Empty when the sides are not 1..65536 or there are too few indices.
std::vector<std::uint8_t> EncodeImage(int width, int height, std::span<const std::uint8_t> indices);
/// Writes width x height indices; the buffer must have passed ReadImageHeader.
/// Writes nothing when it has not or when `indices` is too small.
void DecodeImage(std::span<const std::uint8_t> buffer, std::span<std::uint8_t> indices);

}  // namespace tarvo
