// From process start to the first frame on the screen, for the gallery and
// the editor, against a bare SDL program (bare_window/) that opens a window
// of the same size with SDL's software renderer and presents once. All run
// in one private X server (Xvfb), one after the other, alternating which
// goes first. The toolkit's programs end right after their first frame
// (TARVO_EXIT_AFTER_FIRST_FRAME=1), the bare one by itself, each closing its
// standard output first; a run is timed from its start until that closes,
// so what the kernel does to tear a process down is left out.
//
// Start-up on a shared machine is noisy, so every row is many runs:
//   Time            the program's median run
//   bare_ms         the bare program's median run
//   vs_bare         the median of the ratios of runs made side by side
//   vs_bare_p10/90  the spread of those ratios (10th and 90th percentile)
//   vs_bare_best    the program's best run over the bare program's best
// Without Xvfb the rows are skipped with the reason.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_x_server.h"
#include "support/child_process.h"
#include "tarvo/platform/sdl/sdl_window_geometry.h"

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;
using test::XvfbSession;

constexpr int kPairs = 81;  // runs of each program, the first a warm-up
constexpr std::chrono::milliseconds kRunTimeout{10000};

// Milliseconds from the start of the program to its end.
double TimedRun(const std::vector<std::string>& argv, const test::Environment& environment) {
  const Clock::time_point start = Clock::now();
  test::ChildProcess child(argv, environment);
  child.ReadRest(kRunTimeout);  // up to the end of its output
  const Clock::time_point end = Clock::now();
  if (child.Wait(kRunTimeout) != 0) throw std::runtime_error(argv.front() + " did not end well after its first frame");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)))];
}

double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void BM_StartupToFirstFrame(benchmark::State& state, const char* program) {
  std::string reason;
  const XvfbSession* x = bench::XServer(reason);
  if (x == nullptr) {
    state.SkipWithError(reason.c_str());
    return;
  }
  // The size the toolkit opens its window at on this screen.
  const Size size = ScaledPictureSize(DefaultScale({XvfbSession::kWidth, XvfbSession::kHeight}));
  const std::vector<std::string> bare{TARVO_BARE_WINDOW, std::to_string(size.w), std::to_string(size.h)};
  const std::vector<std::string> measured{program};
  const test::Environment environment = x->ClientEnvironment().Set("TARVO_EXIT_AFTER_FIRST_FRAME", "1");
  std::vector<double> programMs, bareMs, ratios;
  for (auto _ : state) {
    try {
      for (int pair = 0; pair < kPairs; ++pair) {
        const bool programFirst = pair % 2 == 0;
        const double a = TimedRun(programFirst ? measured : bare, environment);
        const double b = TimedRun(programFirst ? bare : measured, environment);
        if (pair == 0) continue;  // files come into the page cache
        programMs.push_back(programFirst ? a : b);
        bareMs.push_back(programFirst ? b : a);
        ratios.push_back(programMs.back() / bareMs.back());
      }
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      return;
    }
    state.SetIterationTime(Percentile(programMs, 0.5) / 1000);
  }
  state.counters["bare_ms"] = Percentile(bareMs, 0.5);
  state.counters["vs_bare"] = Percentile(ratios, 0.5);
  state.counters["vs_bare_p10"] = Percentile(ratios, 0.1);
  state.counters["vs_bare_p90"] = Percentile(ratios, 0.9);
  state.counters["vs_bare_best"] = Best(programMs) / Best(bareMs);
}

BENCHMARK_CAPTURE(BM_StartupToFirstFrame, gallery, TARVO_GALLERY)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, editor, TARVO_THEMEEDIT)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
