#pragma once
/// @file
/// Bits of the mouse driver's button word.
#include <cstdint>

namespace tarvo {

enum MouseButton : std::uint16_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

}  // namespace tarvo
