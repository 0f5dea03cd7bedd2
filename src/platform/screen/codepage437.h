#pragma once
/// @file
/// Code page 437, the character set of every text the toolkit shows and
/// every key it reads.
#include <cstdint>
#include <optional>

namespace tarvo {

/// The Unicode character that code page 437 character c stands for (the
/// graphic forms for 1..31 and 127, as the screen draws them).
char32_t Cp437ToUnicode(std::uint8_t c);

/// The code page 437 character for a Unicode character, if it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t u);

}  // namespace tarvo
