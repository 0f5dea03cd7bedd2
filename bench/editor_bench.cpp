// What the editor's main window costs to paint, whole and after a colour
// change (two swatches and the preview), as ratios to one full-screen Bar.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/screen.h"
#include "editor/colour_selection.h"
#include "editor/editor_state.h"
#include "editor/main_window.h"
#include "paint_bench_support.h"
#include "views/window.h"

namespace tarvo {
namespace {

using bench::BenchPlatform;
using bench::FullScreenBarNanoseconds;
using bench::Now;
using bench::ReportRatio;

// The main window as the editor opens it, painted once.
std::unique_ptr<Window> OpenMainWindow() {
  std::unique_ptr<Window> window = editor::BuildMainWindow();
  editor::InitWorkingTheme(*window);
  window->Draw();
  return window;
}

void BM_EditorFullPaint(benchmark::State& state) {
  BenchPlatform platform(true);
  auto window = OpenMainWindow();
  const double barNs = FullScreenBarNanoseconds();
  const double start = Now();
  for (auto _ : state) {
    window->Draw();
    benchmark::DoNotOptimize(Screen().Pixels().data());
  }
  ReportRatio(state, start, barNs);
  editor::views = {};
}
BENCHMARK(BM_EditorFullPaint);

// A swatch click's work: the colour chosen and the repaint pass after it.
void BM_EditorColourChange(benchmark::State& state) {
  BenchPlatform platform(true);
  auto window = OpenMainWindow();
  const double barNs = FullScreenBarNanoseconds();
  int colour = 0;
  const double start = Now();
  for (auto _ : state) {
    editor::SelectColour(++colour & 15, true);
    window->Refresh();
    benchmark::DoNotOptimize(Screen().Pixels().data());
  }
  ReportRatio(state, start, barNs);
  editor::views = {};
}
BENCHMARK(BM_EditorColourChange);

}  // namespace
}  // namespace tarvo
