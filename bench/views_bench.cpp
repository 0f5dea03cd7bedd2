// What a window's paint costs, as a ratio to one full-screen Bar.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/screen.h"
#include "paint_bench_support.h"
#include "views/painters.h"
#include "views/view.h"
#include "views/window.h"

namespace tarvo {
namespace {

using bench::BenchPlatform;
using bench::FullScreenBarNanoseconds;
using bench::Now;
using bench::ReportRatio;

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
