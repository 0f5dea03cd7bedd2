#pragma once
// A program's window in the test's X server, found by its title: where it
// is, real input into it, and whether it shows a given picture.
#include <cstdint>
#include <string>
#include <vector>

#include "tarvo/platform/sdl/sdl_window_geometry.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {

class ProgramWindow {
 public:
  // Waits until a window with exactly this title is there; throws when
  // none comes.
  ProgramWindow(const XvfbSession& x, const std::string& title);

  const std::string& id() const { return id_; }
  // Position and size of the window on the X screen.
  Rect Geometry() const;
  void Focus() const;
  // Real key events (XTEST) to the focused window, named as xdotool names them.
  void PressKeys(const std::vector<std::string>& keys) const;
  // Moves the pointer to a position inside the window and clicks the left button.
  void ClickAt(int windowX, int windowY) const;
  // The same at the middle of where the window shows a pixel of the
  // 640 x 350 screen.
  void ClickScreenPixel(int x, int y) const;
  // Waits until the window shows the framebuffer's picture, and returns how
  // many window pixels differ from it when time runs out (0 when it matches).
  long WaitForPicture(const std::vector<std::uint8_t>& framebuffer) const;

 private:
  const XvfbSession& x_;
  std::string id_;
};

// Saves the editor's theme under a new name through Save as and its
// prompt, as a user types it.
void SaveThemeAs(const XvfbSession& x, const ProgramWindow& editor, const std::string& name);

// How many window pixels differ from what the framebuffer should look like
// in a window of that size: EGA colours in the 4:3 picture (as near as the
// screen's channels come), black around it.
long PixelsDiffering(const WindowPixels& shown, const std::vector<std::uint8_t>& framebuffer);

}  // namespace tarvo::test
