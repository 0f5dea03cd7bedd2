// What a window's paint costs, against a memset of the framebuffer and
// a full-screen Bar.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "paint_bench_support.h"
#include "tarvo/core/screen.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/view.h"
#include "tarvo/views/window.h"
#include "timed_rounds.h"

namespace tarvo {
namespace {

using bench::BenchPlatform;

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

// A window over the whole screen holding `count` framed views in rows.
std::unique_ptr<Window> WindowOfViews(int count, std::vector<View*>& views) {
  auto window = std::make_unique<Window>(0, 0, nullptr);
  window->Resize(639, 349);
  for (int i = 0; i < count; ++i) {
    const auto column = static_cast<std::int16_t>(10 + (i % 5) * 120);
    const auto row = static_cast<std::int16_t>(10 + (i / 5) * 30);
    views.push_back(new FramedView(column, row, window.get()));
  }
  return window;
}

void FullPaintOfViews(benchmark::State& state, int count) {
  BenchPlatform platform;
  std::vector<View*> views;
  auto window = WindowOfViews(count, views);
  bench::TimeAgainstPaintUnits(state, [&] { window->Draw(); });
}

void BM_FullPaintOfFiftyViews(benchmark::State& state) { FullPaintOfViews(state, kViewCount); }
BENCHMARK(BM_FullPaintOfFiftyViews)->Apply(bench::InRounds);

// The window's frame and fill alone.
void BM_FullPaintOfAnEmptyWindow(benchmark::State& state) { FullPaintOfViews(state, 0); }
BENCHMARK(BM_FullPaintOfAnEmptyWindow)->Apply(bench::InRounds);

void BM_RefreshWithOneDirtyView(benchmark::State& state) {
  BenchPlatform platform;
  std::vector<View*> views;
  auto window = WindowOfViews(kViewCount, views);
  window->Draw();
  View& dirty = *views[kViewCount / 2];
  bench::TimeAgainstPaintUnits(state, [&] {
    dirty.SetFlag(kDirty);
    window->Refresh();
  });
}
BENCHMARK(BM_RefreshWithOneDirtyView)->Apply(bench::InRounds);

}  // namespace
}  // namespace tarvo
