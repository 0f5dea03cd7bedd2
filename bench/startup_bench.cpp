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
// The editor's start with 10,000 more files in THEMES is measured the same
// way against its start with the shipped themes alone (shipped_themes_ms,
// vs_shipped_themes...), both on drives of their own (--drive) that make
// NIGHT the active theme.
// Without Xvfb the rows are skipped with the reason.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_x_server.h"
#include "rounds.h"
#include "support/child_process.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/files/whole_file.h"
#include "tarvo/platform/sdl/sdl_window_geometry.h"
#include "tarvo/testing/headless_run.h"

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

double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// Runs of two commands in pairs, alternating which goes first.
struct PairedRuns {
  std::vector<double> firstMs, secondMs, ratios;  // ratios first / second
};

PairedRuns RunInPairs(const std::vector<std::string>& first, const std::vector<std::string>& second,
                      const test::Environment& environment) {
  PairedRuns runs;
  for (int pair = 0; pair < kPairs; ++pair) {
    const bool firstFirst = pair % 2 == 0;
    const double a = TimedRun(firstFirst ? first : second, environment);
    const double b = TimedRun(firstFirst ? second : first, environment);
    if (pair == 0) continue;  // files come into the page cache
    runs.firstMs.push_back(firstFirst ? a : b);
    runs.secondMs.push_back(firstFirst ? b : a);
    runs.ratios.push_back(runs.firstMs.back() / runs.secondMs.back());
  }
  return runs;
}

void ReportPairs(benchmark::State& state, const PairedRuns& runs, const std::string& other) {
  state.counters[other + "_ms"] = bench::Percentile(runs.secondMs, 0.5);
  state.counters["vs_" + other] = bench::Percentile(runs.ratios, 0.5);
  state.counters["vs_" + other + "_p10"] = bench::Percentile(runs.ratios, 0.1);
  state.counters["vs_" + other + "_p90"] = bench::Percentile(runs.ratios, 0.9);
  state.counters["vs_" + other + "_best"] = Best(runs.firstMs) / Best(runs.secondMs);
}

test::Environment FirstFrameOnly(const XvfbSession& x) {
  return x.ClientEnvironment().Set("TARVO_EXIT_AFTER_FIRST_FRAME", "1");
}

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
  for (auto _ : state) {
    try {
      const PairedRuns runs = RunInPairs({program}, bare, FirstFrameOnly(*x));
      state.SetIterationTime(bench::Percentile(runs.firstMs, 0.5) / 1000);
      ReportPairs(state, runs, "bare");
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
}

namespace fs = std::filesystem;

constexpr int kManyThemes = 10000;

// A drive for the editor: the built icons, the shipped themes, NIGHT as
// the active theme, and in THEMES as many more files as asked, every other
// one under a long name that needs an alias.
void MakeDrive(const fs::path& root, int moreThemes) {
  const fs::path built = fs::path(TARVO_RUNTIME_DIR);
  fs::copy(built / "ICONS", root / "ICONS", fs::copy_options::recursive);
  fs::copy(built / "THEMES", root / "THEMES", fs::copy_options::recursive);
  fs::create_directories(root / "CONFIG");
  const auto config = EncodeConfigFile({0, "NIGHT"});
  std::ofstream(root / "CONFIG" / "SYSTEM.BIN", std::ios::binary)
      .write(reinterpret_cast<const char*>(config.data()), static_cast<std::streamsize>(config.size()));
  for (int i = 0; i < moreThemes; ++i) {
    const std::string name = i % 2 ? "Long Theme Name " + std::to_string(i) + ".bin" : "T" + std::to_string(i) + ".BIN";
    fs::copy_file(root / "THEMES" / "NIGHT.BIN", root / "THEMES" / name);
  }
}

// The plain files of a directory.
std::size_t FilesIn(const fs::path& dir) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) count += entry.is_regular_file();
  return count;
}

// The configuration of the drive at root names NIGHT, a theme file there.
bool NightIsActive(const fs::path& root) {
  std::vector<std::uint8_t> config;
  std::string error;
  return ReadWholeFile(root / "CONFIG" / "SYSTEM.BIN", kConfigFileBytes, config, error) &&
         config.size() == kConfigFileBytes &&
         DecodeConfigFile(std::span<const std::uint8_t, kConfigFileBytes>(config.data(), kConfigFileBytes)).themeName ==
             "NIGHT" &&
         fs::file_size(root / "THEMES" / "NIGHT.BIN") == kThemeFileBytes;
}

// The drives hold what the row claims, or the run ends with the reason.
void RequireDrive(const fs::path& root, std::size_t themes) {
  const std::size_t found = FilesIn(root / "THEMES");
  if (found != themes || !NightIsActive(root)) {
    std::fprintf(stderr, "benchmark fixture: %s holds %zu theme files, not %zu, or no active NIGHT\n", root.c_str(),
                 found, themes);
    std::exit(1);
  }
}

// The editor's start with 10,000 more files in THEMES, against its start
// with the shipped themes alone; both find their active theme there.
void BM_StartupWithTenThousandThemes(benchmark::State& state) {
  std::string reason;
  const XvfbSession* x = bench::XServer(reason);
  if (x == nullptr) {
    state.SkipWithError(reason.c_str());
    return;
  }
  const TempDir many, shipped;
  MakeDrive(many.path(), kManyThemes);
  MakeDrive(shipped.path(), 0);
  const std::size_t shippedThemes = FilesIn(fs::path(TARVO_RUNTIME_DIR) / "THEMES");
  RequireDrive(many.path(), shippedThemes + kManyThemes);
  RequireDrive(shipped.path(), shippedThemes);
  for (auto _ : state) {
    try {
      const PairedRuns runs = RunInPairs({TARVO_THEMEEDIT, "--drive", many.path().string()},
                                         {TARVO_THEMEEDIT, "--drive", shipped.path().string()}, FirstFrameOnly(*x));
      state.SetIterationTime(bench::Percentile(runs.firstMs, 0.5) / 1000);
      ReportPairs(state, runs, "shipped_themes");
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
}

BENCHMARK_CAPTURE(BM_StartupToFirstFrame, gallery, TARVO_GALLERY)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, editor, TARVO_THEMEEDIT)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWithTenThousandThemes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
