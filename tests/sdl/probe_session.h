#pragma once
// One run of the probe program in the test's X server: started in its own
// temporary directory, its window found and focused, its reports read back.
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/platform/sdl/sdl_window_geometry.h"
#include "support/headless_run.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {

class ProbeSession {
 public:
  // Waits until the probe reports that its window is up. Without a title
  // the window keeps the backend's default one.
  ProbeSession(const XvfbSession& x, std::optional<std::string> title);

  const std::filesystem::path& workingDir() const { return dir_.path(); }
  const std::string& window() const { return window_; }

  // Position and size of the window on the X screen.
  Rect Geometry() const;
  void Focus() const;
  // Real key events (XTEST) to the focused window, named as xdotool names them.
  void PressKeys(const std::vector<std::string>& keys) const;
  // Moves the pointer to a position inside the window and clicks the left button.
  void ClickAt(int windowX, int windowY) const;
  // A window manager's moves, as the user makes them.
  void MoveAndResize(int x, int y, int width, int height) const;

  // The next report that starts with prefix ("key", "mouse"), skipping
  // others; throws when none comes in time.
  std::string NextReport(const std::string& prefix);
  // Waits until the window shows the picture, and returns how many window
  // pixels differ from it when time runs out (0 when it matches).
  long WaitForPicture(const std::vector<std::uint8_t>& framebuffer) const;

  // Ends the probe with the key "q"; returns its exit code and the reports
  // it made meanwhile.
  int Quit(std::vector<std::string>& lastReports);

 private:
  const XvfbSession& x_;
  TempDir dir_;
  ChildProcess process_;
  std::string window_;
};

// How many window pixels differ from what the framebuffer should look like
// in a window of that size: EGA colours in the 4:3 picture, black around it.
long PixelsDiffering(const WindowPixels& shown, const std::vector<std::uint8_t>& framebuffer);

}  // namespace tarvo::test
