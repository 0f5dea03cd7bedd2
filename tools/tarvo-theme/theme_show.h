#pragma once
// A theme file for people: its name, author and the 13 elements in the
// editor's order, each with its colour number and name, and a swatch of
// the colour when the output takes terminal colours.
#include <ostream>

#include "tarvo/core/theme_codec.h"

namespace tarvo {

void ShowTheme(const ThemeFile& theme, bool swatches, std::ostream& out);

}  // namespace tarvo
