#pragma once
// Glyphs drawn by hand for the code page 437 characters that the source
// font lacks or draws as some other character.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvo::fontgen {

struct HandDrawnGlyph {
  std::uint8_t code;  // code page 437
  // Rows from the top, '#' for a set pixel, '.' for a clear one.
  std::array<const char*, 8> rows;
};

std::span<const HandDrawnGlyph> HandDrawnGlyphs();

// The rows as bytes, bit 7 the leftmost pixel; none when a row is not
// eight of '#' and '.'.
std::optional<std::array<std::uint8_t, 8>> GlyphBytes(const HandDrawnGlyph& glyph);

}  // namespace tarvo::fontgen
