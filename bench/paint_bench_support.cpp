#include "paint_bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>
#include <vector>

#include "tarvo/core/screen.h"

namespace tarvo::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr int kRepetitions = 200;

// The best round's time per call of work.
template <class Work>
double BestNanosecondsPer(Work&& work) {
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < kRepetitions; ++i) work(i);
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kRepetitions);
  }
  return best;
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

double MemsetNanoseconds() {
  std::vector<std::uint8_t> frame(kScreenWidth * kScreenHeight);
  return BestNanosecondsPer([&](int i) {
    std::memset(frame.data(), i & 15, frame.size());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  });
}

double FullScreenBarNanoseconds() {
  Surface& screen = Screen();
  return BestNanosecondsPer([&](int i) {
    screen.SetFillStyle(kSolidPattern, i & 15);
    screen.Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    benchmark::DoNotOptimize(screen.Pixels().data());
    benchmark::ClobberMemory();
  });
}

PaintUnits MeasurePaintUnits() { return {MemsetNanoseconds(), FullScreenBarNanoseconds()}; }

double Now() { return std::chrono::duration<double, std::nano>(Clock::now().time_since_epoch()).count(); }

void ReportRatios(benchmark::State& state, double start, const PaintUnits& units) {
  const double perIteration = (Now() - start) / static_cast<double>(state.iterations());
  state.counters["vs_memset"] = perIteration / units.memsetNs;
  state.counters["vs_full_screen_bar"] = perIteration / units.barNs;
  state.counters["memset_ns"] = units.memsetNs;
}

}  // namespace tarvo::bench
