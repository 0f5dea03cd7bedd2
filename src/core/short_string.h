#pragma once
/// @file
/// Texts of the toolkit: a byte string of at most 255 characters. Character
/// codes are code page 437; character 13 breaks a line and 127 marks a hotkey.
#include <cstddef>
#include <string>
#include <string_view>

#include "tarvo/platform/key_codes.h"

namespace tarvo {

using ShortString = std::string;

inline constexpr std::size_t kShortStringCapacity = 255;

/// Cuts a text to a field's capacity, the way storing into a shorter string
/// field does.
inline ShortString Clip(std::string_view text, std::size_t capacity = kShortStringCapacity) {
  return ShortString(text.substr(0, capacity));
}

}  // namespace tarvo
