/*
 * Prints a theme as aligned lines for a terminal or a plain file. ShowTheme builds each element's
 * line from padded columns, then either appends a swatch or cuts the trailing blanks.
 */
#include "tarvo-theme/theme_show.h"

#include <string>

#include "editor/colour_selection.h"
#include "tarvo-theme/theme_io.h"
#include "tarvo/platform/screen/palette.h"

namespace tarvo {

namespace {

constexpr std::size_t kElementColumn = 16;
// Five digits, up to 65535, and a blank.
constexpr std::size_t kNumberColumn = 6;
constexpr std::size_t kNameColumn = 15;

// Longer text is not cut; it pushes the later columns right.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The terminal's background colour of the same look: its colour bits are
// red, green, blue where the palette's are blue, green, red.
std::string Swatch(int colour) {
  // Bits 0 and 2 change places and bit 1 stays: blue, 1, becomes 4, and cyan, 3, becomes 6.
  const int terminal = ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
  // Bit 3 means bright, which has its own range of codes: light red, 12, gives 100 + 1 = 101,
  // plain red, 4, gives 41.
  const int base = (colour & 8) != 0 ? 100 : 40;
  return "\x1B[" + std::to_string(base + terminal) + "m    \x1B[0m";
}

}  // namespace

void ShowTheme(const ThemeFile& theme, bool swatches, std::ostream& out) {
  out << Padded("Name:", kElementColumn) << QuotedText(theme.name) << "\n"
      << Padded("Author:", kElementColumn) << QuotedText(theme.author) << "\n";
  for (std::size_t object = 0; object < editor::ObjectNames.size(); ++object) {
    // The table maps the editor's order to the word's place in the theme.
    const std::uint16_t word = theme.colours[editor::ObjectColourWord[object]];
    std::string line = Padded(std::string(editor::ObjectNames[object]) + ":", kElementColumn) +
                       Padded(std::to_string(word), kNumberColumn);
    if (PaletteColour(word)) {
      line += Padded(std::string(kColourNames[word]), kNameColumn);
    } else {
      line += "not a palette colour; the screen paints " + std::string(kColourNames[ShownColour(word)]) + " ";
    }
    if (swatches) {
      line += Swatch(ShownColour(word));
    } else {
      line.erase(line.find_last_not_of(' ') + 1);
    }
    out << line << "\n";
  }
}

}  // namespace tarvo
