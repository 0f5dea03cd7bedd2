/*
 * Works out in whole numbers how the picture lies in a window and which framebuffer pixel a mouse
 * position means. GeometryFor joins the window's two sizes with the letterbox from PictureRect;
 * ScreenPointAt uses them to go from window units to output pixels, then through SourceIndex to
 * the framebuffer.
 */
#include "tarvo/platform/sdl/sdl_window_geometry.h"

#include <SDL.h>

#include <algorithm>

#include "tarvo/platform/screen/surface.h"

namespace tarvo {

int DefaultScale(Size usableDesktop) {
  const int k = std::min(usableDesktop.w / kPictureWidth, usableDesktop.h / kPictureHeight);
  return std::max(k, 1);
}

Size ScaledPictureSize(int scale) { return {kPictureWidth * scale, kPictureHeight * scale}; }

Rect PictureRect(Size output) {
  Rect r;
  // Cross-multiplying compares the shapes without fractions. 800 x 700 is bound by its width and
  // gives 800 x 600 at y 50; 1000 x 700 is bound by its height and gives 933 x 700 at x 33.
  if (output.w * 3 <= output.h * 4) {
    r.w = output.w;
    r.h = (output.w * 3 + 2) / 4;
  } else {
    r.h = output.h;
    r.w = (output.h * 4 + 1) / 3;
  }
  // At least one pixel each way, so that SourceIndex has no zero length to divide by when the
  // output is empty.
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  r.x = (output.w - r.w) / 2;
  r.y = (output.h - r.h) / 2;
  return r;
}

int SourceIndex(int p, int destStart, int destLength, int sourceLength) {
  if (p < destStart) return 0;
  const long long offset = p - destStart;
  // Counting in half pixels puts the centre at 2 * offset + 1. For 350 rows shown on 480, offsets
  // 1 and 2 give 1050 / 960 and 1750 / 960, both row 1.
  const long long index = (2 * offset + 1) * sourceLength / (2LL * destLength);
  return static_cast<int>(std::min<long long>(index, sourceLength - 1));
}

ViewGeometry GeometryFor(Size window, Size output) { return {window, output, PictureRect(output)}; }

MouseState ScreenPointAt(int windowX, int windowY, const ViewGeometry& g) {
  // Host mouse coordinates are in window units, the picture is laid out in
  // output pixels. Truncation is enough: whatever lies left of or above the
  // picture clamps to 0 anyway.
  const auto toOutput = [](int v, int windowLength, int outputLength) {
    if (windowLength <= 0) return v;
    return static_cast<int>(static_cast<long long>(v) * outputLength / windowLength);
  };
  const int px = toOutput(windowX, g.window.w, g.output.w);
  const int py = toOutput(windowY, g.window.h, g.output.h);
  MouseState s;
  s.x = static_cast<std::int16_t>(SourceIndex(px, g.picture.x, g.picture.w, kScreenWidth));
  s.y = static_cast<std::int16_t>(SourceIndex(py, g.picture.y, g.picture.h, kScreenHeight));
  return s;
}

std::uint16_t DosButtons(std::uint32_t sdlButtonMask) {
  std::uint16_t buttons = 0;
  if (sdlButtonMask & SDL_BUTTON_LMASK) buttons |= kLeftButton;
  if (sdlButtonMask & SDL_BUTTON_RMASK) buttons |= kRightButton;
  if (sdlButtonMask & SDL_BUTTON_MMASK) buttons |= kMiddleButton;
  return buttons;
}

}  // namespace tarvo
