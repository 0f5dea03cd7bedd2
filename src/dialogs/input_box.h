#pragma once
/// @file
/// The modal input box: an icon, a prompt of one or more lines, a text box
/// captioned "Input:" and the buttons OK and Cancel.
#include <string_view>

#include "tarvo/core/short_string.h"

namespace tarvo {

/// The narrowest input box: wide enough that OK (laid out 210 pixels left
/// of the right edge) keeps the same 7-pixel margin on its left as Cancel
/// keeps on its right, plus a little air.
inline constexpr int kInputBoxMinWidth = 230;

/// Asks for one line of text, pre-filled with initialText; iconName names an
/// icon in ICONS. Returns the text on OK (Enter, Alt+O, a click) and the
/// empty text on Cancel (Esc, Alt+C, a click). Keys and clicks that closed
/// it are discarded before it returns.
ShortString ShowInputBox(std::string_view prompt, std::string_view iconName, std::string_view initialText);

}  // namespace tarvo
