#pragma once
// A private X server (Xvfb) for one test program, on a display number the
// server picks itself, with xdotool to drive it with real (XTEST) input.
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tarvo::test {

class XvfbSession {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 1024;

  // The programs the session needs that are not installed, if any.
  static std::string MissingTools();

  // Starts the server with a screen of that many bits a pixel; throws
  // std::runtime_error when it does not come up.
  explicit XvfbSession(int depth = 24);
  ~XvfbSession();

  const std::string& display() const { return display_; }
  // For clients of this server only: no Wayland, X11 video, no sound, and
  // the leak checker's suppressions for the host's libraries.
  Environment ClientEnvironment() const;
  // Runs xdotool; its output, or std::runtime_error when it fails.
  std::string XdoTool(const std::vector<std::string>& arguments) const;

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace tarvo::test
