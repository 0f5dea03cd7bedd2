#pragma once
// The reviewable text form of an icon: 32 lines of 32 characters, one per
// pixel, after any number of comment lines that begin with '#'.
//
// Legend: lower-case letters are the six dark colours, upper-case their
// bright partners (colour number + 8); the greys are punctuation.
//   @ 0 black      b 1 blue         g 2 green        c 3 cyan
//   r 4 red        m 5 magenta      y 6 brown        . 7 light grey
//   + 8 dark grey  B 9 light blue   G 10 light green C 11 light cyan
//   R 12 light red M 13 light magenta Y 14 yellow    W 15 white
#include <cstddef>
#include <string>
#include <string_view>

#include "tarvo/platform/images/png_io.h"

namespace tarvo {

// The longest text form read: 32 rows of 32 take about a kilobyte, and
// this leaves room for any comments a person writes.
inline constexpr std::size_t kMaxIconTextBytes = 1 << 20;

// The character of each palette number, in palette order.
inline constexpr std::string_view kIconLegend = "@bgcrmy.+BGCRMYW";

// The text of a 32 x 32 image, with a header naming the icon and the legend.
std::string FormatIconText(const IndexedImage& icon, std::string_view name);

// Strict: every line that is not a comment must be a row of exactly 32
// legend characters, and there must be exactly 32 rows. Lines may end in
// "\r\n". On failure, the error begins with the line (and column) at fault.
bool ParseIconText(std::string_view text, IndexedImage& icon, std::string& error);

}  // namespace tarvo
