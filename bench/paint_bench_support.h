#pragma once
// What the paint benchmarks share: a current platform over the headless
// backend on a scratch drive, and the cheapest full-screen operation there
// is (one solid Bar over the whole screen) as the unit a paint is reported
// in. The counter "vs_full_screen_bar" is the ratio, both timed in one run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/platform/headless/headless_backend.h"
#include "core/platform/platform.h"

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

// The best of a few rounds, so one preempted round does not skew the base.
double FullScreenBarNanoseconds();

// Nanoseconds since an arbitrary start, for timing a whole loop.
double Now();

// The loop's own wall time per iteration, over the bar's.
void ReportRatio(benchmark::State& state, double start, double barNs);

}  // namespace tarvo::bench
