#pragma once
/// @file
/// The built-in 8 x 8 font: one glyph per code page 437 character; byte r is
/// row r from the top, bit 7 the leftmost pixel.
#include <array>
#include <cstdint>

namespace tarvo {

using Glyph = std::array<std::uint8_t, 8>;

const std::array<Glyph, 256>& Font8x8();

}  // namespace tarvo
