/*
 * Starts the probe program, drives its window through xdotool and observes it two ways: by the
 * text lines it reports and by the pixels its window shows. The constructor waits for the "ready"
 * report before it looks up the window id, which the input, geometry and capture calls then reuse.
 * Reports are consumed as they are read, so those passed over in one wait cannot be found by a
 * later one. Pictures are checked by capturing the window repeatedly and comparing it with a
 * framebuffer scaled to the window's current size.
 */
#include "probe_session.h"

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/platform/palette.h"
#include "core/platform/surface.h"

namespace tarvo::test {
namespace {

constexpr milliseconds kReportTimeout{10000};
constexpr milliseconds kPictureTimeout{5000};

std::vector<std::string> ProbeArguments(const std::optional<std::string>& title) {
  std::vector<std::string> argv{TARVO_SDL_PROBE};
  if (title) argv.push_back(*title);
  return argv;
}

Environment ProbeEnvironment(const XvfbSession& x) {
  Environment environment = x.ClientEnvironment();
  // The X and GL libraries keep caches the leak checker would report.
  environment.Set("LSAN_OPTIONS", "suppressions=" TARVO_LSAN_SUPPRESSIONS ":print_suppressions=0");
  return environment;
}

std::uint32_t Rgb(std::uint8_t colour) {
  // Only the low four bits choose the palette entry, so 0x1C gives the same colour as 12.
  const tarvo::Rgb c = kEgaPalette[colour & 0x0F];
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

}  // namespace

// dir_ is declared before process_, so the directory exists when the probe starts in it and
// outlives the process object.
ProbeSession::ProbeSession(const XvfbSession& x, std::optional<std::string> title)
    : x_(x), process_(ProbeArguments(title), ProbeEnvironment(x), dir_.path()) {
  NextReport("ready");
  // xdotool takes the name as a regular expression; the anchors keep longer titles from matching.
  const std::string name = "^" + title.value_or("Tarvo") + "$";
  std::istringstream found(x_.XdoTool({"search", "--sync", "--name", name}));
  if (!std::getline(found, window_) || window_.empty()) throw std::runtime_error("no window named " + name);
}

Rect ProbeSession::Geometry() const {
  std::istringstream shell(x_.XdoTool({"getwindowgeometry", "--shell", window_}));
  Rect r;
  for (std::string line; std::getline(shell, line);) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    // Runs for unused names too, so each value must begin with a number or std::stoi throws.
    const int value = std::stoi(line.substr(equals + 1));
    if (name == "X") r.x = value;
    if (name == "Y") r.y = value;
    if (name == "WIDTH") r.w = value;
    if (name == "HEIGHT") r.h = value;
  }
  return r;
}

void ProbeSession::Focus() const { x_.XdoTool({"windowfocus", "--sync", window_}); }

void ProbeSession::PressKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments{"key"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  x_.XdoTool(arguments);
}

void ProbeSession::ClickAt(int windowX, int windowY) const {
  const Rect r = Geometry();
  // mousemove takes screen coordinates: with the window at (100, 50), a click at (10, 20) goes to
  // (110, 70).
  x_.XdoTool({"mousemove", std::to_string(r.x + windowX), std::to_string(r.y + windowY), "click", "1"});
}

void ProbeSession::MoveAndResize(int x, int y, int width, int height) const {
  x_.XdoTool({"windowmove", window_, std::to_string(x), std::to_string(y)});
  x_.XdoTool({"windowsize", window_, std::to_string(width), std::to_string(height)});
}

std::string ProbeSession::NextReport(const std::string& prefix) {
  std::string skipped;
  for (;;) {
    // The timeout applies to each line, so a probe that keeps reporting other things can extend
    // the wait.
    const std::optional<std::string> line = process_.ReadLine(kReportTimeout);
    if (!line) throw std::runtime_error("the probe did not report \"" + prefix + "\"; it said:" + skipped);
    if (line->rfind(prefix, 0) == 0) return *line;
    skipped += " [" + *line + "]";
  }
}

long ProbeSession::WaitForPicture(const std::vector<std::uint8_t>& framebuffer) const {
  const auto deadline = std::chrono::steady_clock::now() + kPictureTimeout;
  for (;;) {
    const long differing = PixelsDiffering(CaptureWindow(x_.display(), std::stoul(window_)), framebuffer);
    if (differing == 0 || std::chrono::steady_clock::now() >= deadline) return differing;
    std::this_thread::sleep_for(milliseconds(50));
  }
}

int ProbeSession::Quit(std::vector<std::string>& lastReports) {
  // The key reaches whichever window has the focus, so Focus() has to come first.
  PressKeys({"q"});
  std::istringstream rest(process_.ReadRest(kReportTimeout));
  // Appends, keeping what the caller's vector already holds.
  for (std::string line; std::getline(rest, line);) lastReports.push_back(line);
  const std::optional<int> code = process_.Wait(kReportTimeout);
  if (!code) throw std::runtime_error("the probe did not end");
  return *code;
}

long PixelsDiffering(const WindowPixels& shown, const std::vector<std::uint8_t>& framebuffer) {
  const Rect picture = PictureRect({shown.width, shown.height});
  long differing = 0;
  for (int y = 0; y < shown.height; ++y) {
    const bool rowInside = y >= picture.y && y < picture.y + picture.h;
    const int sourceY = SourceIndex(y, picture.y, picture.h, kScreenHeight);
    for (int x = 0; x < shown.width; ++x) {
      const bool inside = rowInside && x >= picture.x && x < picture.x + picture.w;
      // Outside the picture this index goes unused, because black is expected there.
      const int sourceX = SourceIndex(x, picture.x, picture.w, kScreenWidth);
      const std::uint32_t expected =
          inside ? Rgb(framebuffer[static_cast<std::size_t>(sourceY) * kScreenWidth + sourceX]) : 0;
      differing += shown.At(x, y) != expected;
    }
  }
  return differing;
}

}  // namespace tarvo::test
