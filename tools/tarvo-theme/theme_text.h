#pragma once
// The text form of a theme file: the name and author in double quotes, then
// one line per element, by the editor's name for it, with its colour by
// name or number, so a theme can be read, edited, diffed and kept in
// version control. A file the editor wrote comes back byte for byte, colour
// words outside 0..15 included.
#include <string>
#include <string_view>

#include "tarvo-theme/theme_io.h"

namespace tarvo {

// False with a message when the file holds what the text cannot carry: a
// name or author whose length byte is above 20, or bytes other than 0 after
// its text inside its 20-byte field.
[[nodiscard]] bool ThemeToText(const ThemeBytes& bytes, std::string& text, std::string& error);

// False with "line N: ..." for text that is no theme.
[[nodiscard]] bool TextToTheme(std::string_view text, ThemeBytes& bytes, std::string& error);

}  // namespace tarvo
