#pragma once
// What the end-to-end tests need of the X server beyond xdotool: the
// pixels a window shows, the cursor over it, the class and icon a desktop
// knows it by, and the close request a window manager sends when the user
// clicks the close button.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::test {

struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
  // Of the screen they were read from: red, green, blue.
  std::array<int, 3> channelBits{8, 8, 8};
  std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Throws std::runtime_error when the display or window cannot be read.
WindowPixels CaptureWindow(const std::string& display, unsigned long window);

// The cursor the X server shows now, where the pointer is.
struct CursorPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // row by row
};
CursorPixels CaptureCursor(const std::string& display);

// The class of WM_CLASS (its second string), which a desktop entry's
// StartupWMClass names.
std::string WindowClass(const std::string& display, unsigned long window);

// The first icon of _NET_WM_ICON; 0 x 0 when the window has none.
struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // row by row
};
WindowIcon ReadWindowIcon(const std::string& display, unsigned long window);

// Sends WM_DELETE_WINDOW to the window.
void RequestClose(const std::string& display, unsigned long window);

}  // namespace tarvo::test
