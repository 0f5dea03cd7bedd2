/*
 * Runs the probe and talks to it through X input and the lines it prints. The constructor starts
 * the process, finds its window and reads up to "ready". After that NextReport consumes the output
 * in order, and Quit reads what is left before it collects the exit code.
 */
#include "probe_session.h"

#include <sstream>
#include <stdexcept>

namespace tarvo::test {
namespace {

constexpr milliseconds kReportTimeout{10000};

std::vector<std::string> ProbeArguments(const std::optional<std::string>& title) {
  std::vector<std::string> argv{TARVO_SDL_PROBE};
  if (title) argv.push_back(*title);
  return argv;
}

}  // namespace

ProbeSession::ProbeSession(const XvfbSession& x, const std::optional<std::string>& title)
    : x_(x), process_(ProbeArguments(title), x.ClientEnvironment(), dir_.path()), window_(x, title.value_or("Tarvo")) {
  NextReport("ready");
}

void ProbeSession::MoveAndResize(int x, int y, int width, int height) const {
  x_.XdoTool({"windowmove", window_.id(), std::to_string(x), std::to_string(y)});
  x_.XdoTool({"windowsize", window_.id(), std::to_string(width), std::to_string(height)});
}

std::string ProbeSession::NextReport(const std::string& prefix) {
  std::string skipped;
  for (;;) {
    // The timeout applies to each line, so skipped reports can stretch the whole wait beyond ten
    // seconds.
    const std::optional<std::string> line = process_.ReadLine(kReportTimeout);
    if (!line) throw std::runtime_error("the probe did not report \"" + prefix + "\"; it said:" + skipped);
    if (line->rfind(prefix, 0) == 0) return *line;
    skipped += " [" + *line + "]";
  }
}

int ProbeSession::Quit(std::vector<std::string>& lastReports) {
  window_.PressKeys({"q"});
  // Reports that NextReport has not taken are appended after whatever lastReports already holds.
  std::istringstream rest(process_.ReadRest(kReportTimeout));
  for (std::string line; std::getline(rest, line);) lastReports.push_back(line);
  const std::optional<int> code = process_.Wait(kReportTimeout);
  if (!code) throw std::runtime_error("the probe did not end");
  return *code;
}

}  // namespace tarvo::test
