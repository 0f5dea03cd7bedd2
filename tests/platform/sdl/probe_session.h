#pragma once
// One run of the probe program in the test's X server: started in its own
// temporary directory, its window found and focused, its reports read back.
#include <optional>
#include <string>
#include <vector>

#include "program_window.h"
#include "support/child_process.h"
#include "support/headless_run.h"
#include "xvfb_session.h"

namespace tarvo::test {

class ProbeSession {
 public:
  // Waits until the probe reports that its window is up. Without a title
  // the window keeps the backend's default one.
  ProbeSession(const XvfbSession& x, const std::optional<std::string>& title);

  const std::filesystem::path& workingDir() const { return dir_.path(); }
  const ProgramWindow& window() const { return window_; }
  // A window manager's moves, as the user makes them.
  void MoveAndResize(int x, int y, int width, int height) const;

  // The next report that starts with prefix ("key", "mouse"), skipping
  // others; throws when none comes in time.
  std::string NextReport(const std::string& prefix);
  // Ends the probe with the key "q"; returns its exit code and the reports
  // it made meanwhile.
  int Quit(std::vector<std::string>& lastReports);

 private:
  const XvfbSession& x_;
  TempDir dir_;
  ChildProcess process_;
  ProgramWindow window_;
};

}  // namespace tarvo::test
