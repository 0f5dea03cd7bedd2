// A colour change in the real window, from the input to the frame on the
// screen: the editor (TARVO_REPORT_PRESENTS=1 writes a line as each frame
// has gone to the X server) against a bare SDL program (bare_window/) that
// answers the same click by filling the same rectangles of its window
// surface and sending just them. Both run at once in one private X server
// (Xvfb), their windows of the same size one over the other; a round
// raises one, clicks the swatches of two colours in turn on it with real
// input (XTEST) and times each click from the release to the line, then
// the other, alternating which goes first. The rectangles the bare program
// fills are those the editor sent for the same change; the row checks that
// they lie on the swatches and the preview only.
//
//   Time        the editor's median click of a round, on average
//   bare_us     the bare program's median click, median over the rounds
//   vs_bare     the median over the rounds of the ratio of the two medians
//   vs_bare_p10/90   the spread of those ratios (10th and 90th percentile)
//   sent_rects, sent_pixels   what the editor sent for one colour change
//
// Without Xvfb the row is skipped with the reason.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_x_server.h"
#include "editor/editor_places.h"
#include "program_window.h"
#include "rounds.h"
#include "support/child_process.h"
#include "tarvo/platform/sdl/sdl_picture_scaler.h"
#include "tarvo/platform/sdl/sdl_window_geometry.h"
#include "tarvo/testing/headless_run.h"

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;
using test::milliseconds;

constexpr int kClicksPerRound = 10;
constexpr int kRounds = 25;
constexpr int kColours[] = {12, 9};  // the current object, Desktop, takes them in turn
constexpr milliseconds kFrameTimeout{3000};
// A program that has sent nothing for this long is taken to be idle.
constexpr milliseconds kQuiet{25};

struct Frame {
  std::vector<Rect> rects;
};

// "shown x,y,w,h ..." as the editor and the bare program write it.
Frame ParseShown(const std::string& line) {
  if (line.rfind("shown", 0) != 0) throw std::runtime_error("not a frame: " + line);
  Frame frame;
  std::istringstream in(line.substr(5));
  for (std::string item; in >> item;) {
    Rect r;
    if (std::sscanf(item.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) == 4) frame.rects.push_back(r);
  }
  return frame;
}

Frame NextFrame(test::ChildProcess& program) {
  const std::optional<std::string> line = program.ReadLine(kFrameTimeout);
  if (!line) throw std::runtime_error("no frame came");
  return ParseShown(*line);
}

// Reads frames until the program sends none for a while.
void Settle(test::ChildProcess& program) {
  while (program.ReadLine(kQuiet)) {
  }
}

class XInput {
 public:
  explicit XInput(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) throw std::runtime_error("cannot open display " + display);
  }
  ~XInput() { XCloseDisplay(display_); }
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  void Raise(const std::string& window) {
    XRaiseWindow(display_, std::stoul(window));
    XSync(display_, False);
  }
  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
  }
  // The press and the release, both on their way to the server on return.
  void Click() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
  }

 private:
  Display* display_;
};

// A program's window with the frames it reports.
struct Program {
  std::unique_ptr<test::ChildProcess> process;
  std::string window;
  Rect geometry;
};

// Where on the X screen the window shows the middle of a screen pixel.
std::pair<int, int> OnScreen(const Rect& window, const ScreenPoint& point) {
  const Rect picture = PictureRect({window.w, window.h});
  const Rect pixel = PictureScaler({picture.w, picture.h}).OutputArea({point.x, point.y, 1, 1});
  return {window.x + picture.x + pixel.x + pixel.w / 2, window.y + picture.y + pixel.y + pixel.h / 2};
}

// One click on the swatch of a colour; microseconds from the release to
// the frame, which it returns too.
double TimedClick(XInput& input, Program& program, int colour, Frame* frame = nullptr) {
  const auto [x, y] = OnScreen(program.geometry, test::SwatchCentre(colour));
  input.MoveTo(x, y);
  Settle(*program.process);
  const Clock::time_point start = Clock::now();
  input.Click();
  Frame shown = NextFrame(*program.process);
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  if (frame != nullptr) *frame = std::move(shown);
  return us;
}

// The frame of a colour change may hold the swatches and the preview, and
// nothing of the command bar or of the text boxes and the object button.
void CheckColourChangeFrame(const Rect& window, const Frame& frame) {
  if (frame.rects.size() < 2) throw std::runtime_error("a colour change sent fewer than two rectangles");
  const Rect picture = PictureRect({window.w, window.h});
  const PictureScaler scaler({picture.w, picture.h});
  const Rect bar = scaler.OutputArea({0, 0, kScreenWidth, 30});
  const Rect fields = scaler.OutputArea({430, 0, kScreenWidth - 430, 190});
  for (const Rect& r : frame.rects) {
    for (const Rect& other : {bar, fields}) {
      const Rect o{other.x + picture.x, other.y + picture.y, other.w, other.h};
      if (r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h) {
        throw std::runtime_error("a colour change sent more than the swatches and the preview");
      }
    }
  }
}

std::string FrameArgument(const Frame& frame) {
  std::string text;
  for (const Rect& r : frame.rects) {
    text += (text.empty() ? "" : ";") + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) +
            "," + std::to_string(r.h);
  }
  return text;
}

Program Start(const test::XvfbSession& x, const std::vector<std::string>& argv, const test::Environment& environment,
              const std::string& title) {
  Program program{std::make_unique<test::ChildProcess>(argv, environment), {}, {}};
  NextFrame(*program.process);
  const test::ProgramWindow window(x, title);
  program.window = window.id();
  program.geometry = window.Geometry();
  return program;
}

double Median(std::vector<double> values) { return bench::Percentile(std::move(values), 0.5); }

// The median click of one round on the program's window.
double RoundOn(XInput& input, Program& program) {
  input.Raise(program.window);
  Settle(*program.process);
  std::vector<double> clicks;
  for (int i = 0; i < kClicksPerRound; ++i) clicks.push_back(TimedClick(input, program, kColours[i % 2]));
  return Median(clicks);
}

void BM_ColourChangeInTheWindow(benchmark::State& state) {
  std::string reason;
  const test::XvfbSession* x = bench::XServer(reason);
  if (x == nullptr) {
    state.SkipWithError(reason.c_str());
    return;
  }
  try {
    XInput input(x->display());
    const TempDir drive;
    Program editor = Start(*x, {TARVO_THEMEEDIT, "--drive", drive.path().string()},
                           x->ClientEnvironment().Set("TARVO_REPORT_PRESENTS", "1"), "Theme Editor");
    // What the editor sends for each of the two changes, and what the bare
    // program is to send in its place.
    std::vector<std::string> bareArgv{TARVO_BARE_WINDOW, std::to_string(editor.geometry.w),
                                      std::to_string(editor.geometry.h)};
    Frame frame;
    std::size_t sentPixels = 0;
    for (const int colour : kColours) {
      TimedClick(input, editor, colour, &frame);
      CheckColourChangeFrame(editor.geometry, frame);
      for (const Rect& r : frame.rects) sentPixels += static_cast<std::size_t>(r.w) * r.h;
      bareArgv.push_back(FrameArgument(frame));
    }
    Program bare = Start(*x, bareArgv, x->ClientEnvironment(), "Bare");
    std::vector<double> ratios, bareUs;
    int round = 0;
    for (auto _ : state) {
      const bool editorFirst = round++ % 2 == 0;
      const double first = RoundOn(input, editorFirst ? editor : bare);
      const double second = RoundOn(input, editorFirst ? bare : editor);
      const double editorUs = editorFirst ? first : second;
      bareUs.push_back(editorFirst ? second : first);
      ratios.push_back(editorUs / bareUs.back());
      state.SetIterationTime(editorUs * 1e-6);
    }
    state.counters["vs_bare"] = Median(ratios);
    state.counters["vs_bare_p10"] = bench::Percentile(ratios, 0.1);
    state.counters["vs_bare_p90"] = bench::Percentile(ratios, 0.9);
    state.counters["bare_us"] = Median(bareUs);
    state.counters["sent_rects"] = static_cast<double>(frame.rects.size());
    state.counters["sent_pixels"] = static_cast<double>(sentPixels) / std::size(kColours);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_ColourChangeInTheWindow)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvo
