/*
 * Translates the browser's view of the mouse into the program's: each axis of a canvas point is
 * scaled to a framebuffer pixel on its own, and button bits are mapped one by one.
 */
#include "tarvo/platform/web/web_pointer.h"

#include <algorithm>

#include "tarvo/platform/screen/surface.h"

namespace tarvo {
namespace {

constexpr int kBrowserPrimary = 1;
constexpr int kBrowserSecondary = 2;
constexpr int kBrowserAuxiliary = 4;

// The framebuffer pixel whose span holds the centre of shown pixel p.
std::int16_t PixelAlong(int p, int shownLength, int pixels) {
  if (shownLength <= 0 || p < 0) return 0;
  // Doubling both sides keeps the half-pixel centre in whole numbers: 960 shown for 640 pixels
  // puts p = 1 at 3 * 640 / 1920 = 1.
  const long long pixel = (2LL * p + 1) * pixels / (2LL * shownLength);
  return static_cast<std::int16_t>(std::min<long long>(pixel, pixels - 1));
}

}  // namespace

MouseState ScreenPointOf(const CanvasPoint& point) {
  MouseState state;
  state.x = PixelAlong(point.x, point.width, kScreenWidth);
  state.y = PixelAlong(point.y, point.height, kScreenHeight);
  return state;
}

std::uint16_t DriverButtons(int browserButtons) {
  std::uint16_t buttons = 0;
  if (browserButtons & kBrowserPrimary) buttons |= kLeftButton;
  if (browserButtons & kBrowserSecondary) buttons |= kRightButton;
  if (browserButtons & kBrowserAuxiliary) buttons |= kMiddleButton;
  return buttons;
}

}  // namespace tarvo
