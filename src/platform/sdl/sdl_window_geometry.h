#pragma once
// Where the 640 x 350 picture goes in a window of any size, and which
// screen pixel a host mouse position points at. The picture fills a 4:3
// rectangle, as the EGA screen did on a 4:3 monitor: its 350 rows are
// stretched 480 / 350 = 1.371 times.
#include "tarvo/platform/mouse_driver.h"

namespace tarvo {

struct Size {
  int w = 0;
  int h = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

// The picture at whole factor k is 640k x 480k.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

// The largest whole factor whose picture fits the usable desktop; at least 1.
int DefaultScale(Size usableDesktop);
Size ScaledPictureSize(int scale);

// The largest 4:3 rectangle inside the output, centred (letterbox).
Rect PictureRect(Size output);

// The source pixel that nearest-neighbour scaling shows at output pixel p
// along one axis: the one under the output pixel's centre, clamped to the
// source when p lies outside the destination.
int SourceIndex(int p, int destStart, int destLength, int sourceLength);

struct ViewGeometry {
  Size window;   // in the coordinates of host mouse events
  Size output;   // in renderer pixels (larger on high-density displays)
  Rect picture;  // in renderer pixels
};

ViewGeometry GeometryFor(Size window, Size output);

// The framebuffer pixel under a window position, 0..639 / 0..349.
MouseState ScreenPointAt(int windowX, int windowY, const ViewGeometry& geometry);

// The driver's button word (bit 0 left, 1 right, 2 middle) of SDL's mask.
std::uint16_t DosButtons(std::uint32_t sdlButtonMask);

}  // namespace tarvo
