#pragma once
// Where the browser's mouse points on the 640 x 350 screen. The canvas
// holds the framebuffer pixel for pixel and the page scales it, nearest
// neighbour, to a size of whole device pixels (4:3 as a rule); each device
// pixel then shows the framebuffer pixel under its centre, and that is
// the one the pointer on it points at.
#include <cstdint>

#include "tarvo/platform/mouse_driver.h"

namespace tarvo {

struct CanvasPoint {
  int x = 0;      // the device pixel under the pointer, from the canvas's left
  int y = 0;      // and top edges
  int width = 0;  // the canvas as shown, in device pixels
  int height = 0;
};

// The framebuffer pixel under the point, 0..639 / 0..349; a point beside
// the canvas (a drag that left it) takes the nearest edge's pixel.
MouseState ScreenPointOf(const CanvasPoint& point);

// The driver's button word (bit 0 left, 1 right, 2 middle) of a mouse
// event's buttons (1 primary, 2 secondary, 4 auxiliary; 8 and 16, the
// back and forward buttons, the PC mouse does not have).
std::uint16_t DriverButtons(int browserButtons);

}  // namespace tarvo
