#pragma once
// A console font in PC Screen Font form (version 1 or 2, optionally
// gzip-compressed), reduced to what the font generator needs: 8-pixel-wide
// glyph rows and the Unicode characters each glyph stands for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::fontgen {

struct PsfFont {
  int width = 0;
  int height = 0;
  // height bytes per glyph, bit 7 the leftmost pixel.
  std::vector<std::vector<std::uint8_t>> glyphs;
  // Single Unicode characters per glyph; sequences are left out.
  std::vector<std::vector<char32_t>> characters;
};

// Reads the file; on failure returns none and sets the reason.
std::optional<PsfFont> ReadPsfFont(const std::string& path, std::string& error);

}  // namespace tarvo::fontgen
