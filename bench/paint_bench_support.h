#pragma once
// What the paint benchmarks share: a current platform over the headless
// backend on a scratch drive, and the two units a paint is reported in,
// both timed in the same run: a plain memset of a framebuffer-sized buffer
// (counter "vs_memset", the bound of memory speed) and one solid Bar over
// the whole screen (counter "vs_full_screen_bar", the cheapest drawing
// operation there is).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/platform.h"

namespace tarvo::bench {

class BenchPlatform {
 public:
  // The built icons are copied onto the drive when asked, so views that
  // show them read real files.
  explicit BenchPlatform(bool withIcons = false);
  ~BenchPlatform();
  BenchPlatform(const BenchPlatform&) = delete;
  BenchPlatform& operator=(const BenchPlatform&) = delete;

 private:
  static DriveLayout Layout(const std::filesystem::path& dir, bool withIcons);
  std::filesystem::path dir_;
  HeadlessBackend backend_;
  Platform platform_;
};

// Each the best of a few rounds, so one preempted round does not skew it.
double MemsetNanoseconds();
double FullScreenBarNanoseconds();  // on the current platform's screen

struct PaintUnits {
  double memsetNs;
  double barNs;
};
// Both units, timed now.
PaintUnits MeasurePaintUnits();

// Nanoseconds since an arbitrary start, for timing a whole loop.
double Now();

// The loop's own wall time per iteration, over each unit.
void ReportRatios(benchmark::State& state, double start, const PaintUnits& units);

// Runs step once an iteration, its screen kept, and reports its time over
// both units measured just before.
template <class Step>
void TimeAgainstPaintUnits(benchmark::State& state, Step step) {
  const PaintUnits units = MeasurePaintUnits();
  const double start = Now();
  for (auto _ : state) {
    step();
    benchmark::DoNotOptimize(CurrentPlatform().screen().Pixels().data());
  }
  ReportRatios(state, start, units);
}

}  // namespace tarvo::bench
