#pragma once
/// @file
/// Small text helpers shared by the dialogs and the editor.
#include <cstdint>

#include "tarvo/core/short_string.h"

namespace tarvo {

bool IsValidFileName(std::string_view name);
ShortString ReplaceFirst(std::string_view text, std::string_view marker, std::string_view value);
ShortString UpperCase(std::string_view text);
ShortString DosErrorText(std::int16_t code);

}  // namespace tarvo
