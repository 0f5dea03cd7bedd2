#include "paint_bench_support.h"
#include "core/screen.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace tarvo::bench {

namespace {

using Clock = std::chrono::steady_clock;

template <class Work>
double NanosecondsPer(Work&& work, int repetitions) {
  const auto start = Clock::now();
  for (int i = 0; i < repetitions; ++i) work();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / repetitions;
}

}  // namespace

BenchPlatform::BenchPlatform(bool withIcons)
    : dir_(std::filesystem::temp_directory_path() / "tarvo-paint-bench"), platform_(backend_, Layout(dir_, withIcons)) {
  platform_.Initialise(kEgaDriver, kEgaMode640x350, "");
}

BenchPlatform::~BenchPlatform() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

DriveLayout BenchPlatform::Layout(const std::filesystem::path& dir, bool withIcons) {
  std::filesystem::create_directories(dir);
  if (withIcons) {
    // The benchmark runs beside the program and its icons.
    const auto icons = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ICONS";
    std::filesystem::copy(icons, dir / "ICONS", std::filesystem::copy_options::overwrite_existing);
  }
  return {dir, dir, dir / "THEMEEDIT"};
}

double FullScreenBarNanoseconds() {
  Surface& screen = Screen();
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    best = std::min(best, NanosecondsPer(
                              [&] {
                                screen.SetFillStyle(kSolidPattern, kBlue);
                                screen.Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
                                benchmark::DoNotOptimize(screen.Pixels().data());
                              },
                              200));
  }
  return best;
}

double Now() { return std::chrono::duration<double, std::nano>(Clock::now().time_since_epoch()).count(); }

void ReportRatio(benchmark::State& state, double start, double barNs) {
  const double perIteration = (Now() - start) / static_cast<double>(state.iterations());
  state.counters["vs_full_screen_bar"] = perIteration / barNs;
  state.counters["full_screen_bar_ns"] = barNs;
}

}  // namespace tarvo::bench
