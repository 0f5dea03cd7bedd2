// What a window's paint costs, measured against the cheapest full-screen
// operation there is: one solid Bar over the whole screen, timed in the same
// run. The counter "vs_full_screen_bar" is the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/platform/headless/headless_backend.h"
#include "core/platform/platform.h"
#include "views/painters.h"
#include "views/view.h"
#include "views/window.h"

namespace tarvo {
namespace {

constexpr int kViewCount = 50;

// A view that paints like a plain control: its frame and fill.
class FramedView : public View {
 public:
  FramedView(std::int16_t x, std::int16_t y, Container* parent) {
    this->x = x;
    this->y = y;
    width = 92;
    height = 22;
    frameStyle = kFrameRaised;
    SetParent(parent);
  }
  void Draw() override {
    if (HasFlag(kHidden)) return;
    DrawFrame(*this);
    View::Draw();
  }
};

// A current platform over the headless backend, on a scratch drive.
class BenchPlatform {
 public:
  BenchPlatform()
      : dir_(std::filesystem::temp_directory_path() / "tarvo-views-bench"),
        platform_(backend_, Layout(dir_)) {
    platform_.InitGraph(kEgaDriver, kEgaHiMode, "");
  }
  ~BenchPlatform() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  static DriveLayout Layout(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    return {dir, dir, dir / "THEMEEDIT"};
  }
  std::filesystem::path dir_;
  HeadlessBackend backend_;
  Platform platform_;
};

using Clock = std::chrono::steady_clock;

template <class Work>
double NanosecondsPer(Work&& work, int repetitions) {
  const auto start = Clock::now();
  for (int i = 0; i < repetitions; ++i) work();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / repetitions;
}

// The best of a few rounds, so one preempted round does not skew the base.
double FullScreenBarNanoseconds() {
  Surface& screen = Screen();
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    best = std::min(best, NanosecondsPer(
                              [&] {
                                screen.SetFillStyle(kSolidFill, kBlue);
                                screen.Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
                                benchmark::DoNotOptimize(screen.Pixels().data());
                              },
                              200));
  }
  return best;
}

std::unique_ptr<Window> WindowOfFiftyViews(std::vector<View*>& views) {
  auto window = std::make_unique<Window>(0, 0, nullptr);
  window->Resize(639, 349);
  for (int i = 0; i < kViewCount; ++i) {
    const auto column = static_cast<std::int16_t>(10 + (i % 5) * 120);
    const auto row = static_cast<std::int16_t>(10 + (i / 5) * 30);
    views.push_back(new FramedView(column, row, window.get()));
  }
  return window;
}

double Now() { return std::chrono::duration<double, std::nano>(Clock::now().time_since_epoch()).count(); }

// The loop's own wall time per iteration, over the bar's.
void ReportRatio(benchmark::State& state, double start, double barNs) {
  const double perIteration = (Now() - start) / static_cast<double>(state.iterations());
  state.counters["vs_full_screen_bar"] = perIteration / barNs;
  state.counters["full_screen_bar_ns"] = barNs;
}

void BM_FullPaintOfFiftyViews(benchmark::State& state) {
  BenchPlatform platform;
  std::vector<View*> views;
  auto window = WindowOfFiftyViews(views);
  const double barNs = FullScreenBarNanoseconds();
  const double start = Now();
  for (auto _ : state) {
    window->Draw();
    benchmark::DoNotOptimize(Screen().Pixels().data());
  }
  ReportRatio(state, start, barNs);
}
BENCHMARK(BM_FullPaintOfFiftyViews);

void BM_RefreshWithOneDirtyView(benchmark::State& state) {
  BenchPlatform platform;
  std::vector<View*> views;
  auto window = WindowOfFiftyViews(views);
  window->Draw();
  const double barNs = FullScreenBarNanoseconds();
  View& dirty = *views[kViewCount / 2];
  const double start = Now();
  for (auto _ : state) {
    dirty.SetFlag(kDirty);
    window->Refresh();
    benchmark::DoNotOptimize(Screen().Pixels().data());
  }
  ReportRatio(state, start, barNs);
}
BENCHMARK(BM_RefreshWithOneDirtyView);

}  // namespace
}  // namespace tarvo
