#pragma once
// How a failing test shows a screen area.
#include <ostream>

#include "tarvo/platform/screen/screen_damage.h"

namespace tarvo {

// Found by gtest next to the type.
inline void PrintTo(const ScreenArea& a, std::ostream* out) { *out << a.x << "," << a.y << " " << a.w << "x" << a.h; }

}  // namespace tarvo
