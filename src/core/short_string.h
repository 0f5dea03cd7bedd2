#pragma once
// Texts of the toolkit: a byte string of at most 255 characters. Character
// codes are code page 437; character 13 breaks a line and 127 marks a hotkey.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

using ShortString = std::string;

// One key press: empty (no key), one character, or character 0 followed by
// the PC keyboard's scan code for extended keys and Alt combinations.
using KeyString = std::string;

inline constexpr std::size_t kShortStringCapacity = 255;

// Cuts a text to a field's capacity, the way storing into a shorter string
// field does.
inline ShortString Clip(std::string_view text, std::size_t capacity = kShortStringCapacity) {
  return ShortString(text.substr(0, capacity));
}

// The KeyString of an extended key or Alt combination.
inline KeyString ExtendedKey(unsigned char scanCode) {
  return KeyString{'\0', static_cast<char>(scanCode)};
}

}  // namespace tarvo
