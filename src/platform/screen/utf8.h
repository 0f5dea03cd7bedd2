#pragma once
/// @file
/// UTF-8, the host's text (typed text, window titles, text files), one
/// character at a time; code page 437 (codepage437.h) is the toolkit's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

/// The character whose sequence starts at `at`, moving `at` past it. None
/// for a malformed sequence (a byte that starts none, one cut short,
/// overlong, a surrogate, beyond U+10FFFF); `at` then moves past the bytes
/// that were taken for it, at least one.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& at);

/// Appends the UTF-8 form of u, a Unicode character.
void AppendUtf8(char32_t u, std::string& out);

}  // namespace tarvo
