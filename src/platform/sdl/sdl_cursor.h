#pragma once
// The mouse cursor is the host's, never drawn into the framebuffer (a
// screen capture must not see it): an arrow in the style of the DOS mouse
// driver, stretched like the picture, shown and hidden as the driver says.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "tarvo/platform/sdl/sdl_window_geometry.h"

namespace tarvo {

// The arrow is 16 x 16 screen pixels with its hot spot at the tip.
inline constexpr int kArrowSize = 16;

struct CursorImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // row by row, 0 where transparent
};

// The arrow at the size it has over a picture of the given size (in window
// units), each screen pixel becoming a block of the picture's scale.
CursorImage ArrowCursorImage(Size picture);

class HostCursor {
 public:
  HostCursor() = default;
  HostCursor(const HostCursor&) = delete;
  HostCursor& operator=(const HostCursor&) = delete;
  ~HostCursor();

  // Brings the host cursor in line with the driver, remaking the arrow
  // when it shows over a picture of another size. Calls SDL only when
  // something changed.
  void Apply(bool shown, Size picture);
  // Forgets the arrow (the window is gone).
  void Release();

 private:
  SDL_Cursor* cursor_ = nullptr;
  Size builtFor_;
  int shown_ = -1;  // unknown until first applied
};

}  // namespace tarvo
