/*
 * Copies pixels into a vector of their own, so later drawing leaves them unchanged.
 */
#include "support/screen_copy.h"

#include "tarvo/core/screen.h"

namespace tarvo::test {

ScreenPixels PixelsOf(const Surface& surface) { return {surface.Pixels().begin(), surface.Pixels().end()}; }

ScreenPixels ScreenCopy() { return PixelsOf(Screen()); }

}  // namespace tarvo::test
