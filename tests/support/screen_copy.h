#pragma once
// Copies of screens, to compare them whole: every pixel's palette index,
// row by row.
#include <cstdint>
#include <vector>

#include "tarvo/platform/screen/surface.h"

namespace tarvo::test {

using ScreenPixels = std::vector<std::uint8_t>;

ScreenPixels PixelsOf(const Surface& surface);
// The running program's screen.
ScreenPixels ScreenCopy();

}  // namespace tarvo::test
