// The drawing operations the toolkit repaints whole windows with, against
// the bound a plain memset of a screen-sized buffer sets.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tarvo/platform/screen/surface.h"
#include "timed_rounds.h"

namespace tarvo {
namespace {

constexpr std::size_t kScreenBytes = kScreenWidth * kScreenHeight;

void FillScreenSizedBuffer(std::vector<std::uint8_t>& frame, int colour) {
  std::memset(frame.data(), colour, frame.size());
  benchmark::DoNotOptimize(frame.data());
  benchmark::ClobberMemory();
}

void BM_MemsetScreenSizedBuffer(benchmark::State& state) {
  std::vector<std::uint8_t> frame(kScreenBytes);
  int colour = 0;
  for (auto _ : state) FillScreenSizedBuffer(frame, ++colour & 15);
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_MemsetScreenSizedBuffer);

// vs_memset: one full-screen Bar over one memset of the same number of
// bytes, timed in the same rounds.
void BM_FullScreenBar(benchmark::State& state) {
  auto screen = std::make_unique<Surface>();
  std::vector<std::uint8_t> frame(kScreenBytes);
  int colour = 0;
  bench::TimeInRounds(state,
                      [&] {
                        screen->SetFillStyle(kSolidPattern, ++colour & 15);
                        screen->Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
                        benchmark::DoNotOptimize(screen->Pixels().data());
                        benchmark::ClobberMemory();
                      },
                      {{"memset", [&] { FillScreenSizedBuffer(frame, ++colour & 15); }}});
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_FullScreenBar)->Apply(bench::InRounds);

// Bars over every row, of widths from a line's to one short of the
// screen's, whose rows do not lie back to back; bytes_per_second compares
// with BM_MemsetScreenSizedBuffer's.
void BM_FullHeightBar(benchmark::State& state) {
  auto screen = std::make_unique<Surface>();
  const int width = static_cast<int>(state.range(0));
  int colour = 0;
  for (auto _ : state) {
    screen->SetFillStyle(kSolidPattern, ++colour & 15);
    screen->Bar(1, 0, width, kScreenHeight - 1);
    benchmark::DoNotOptimize(screen->Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * width * kScreenHeight);
}
BENCHMARK(BM_FullHeightBar)->ArgName("width")->Arg(1)->Arg(2)->Arg(5)->Arg(12)->Arg(20)->Arg(92)->Arg(311)->Arg(639);

// Every view's frame has its vertical edges: 160 lines 22 pixels high,
// spread over the screen.
void BM_ShortVerticalLines(benchmark::State& state) {
  auto screen = std::make_unique<Surface>();
  int colour = 0;
  for (auto _ : state) {
    screen->SetColor(++colour & 15);
    for (int i = 0; i < 160; ++i) {
      const int x = 10 + (i % 40) * 15;
      const int y = 10 + (i / 40) * 80;
      screen->Line(x, y, x, y + 21);
    }
    benchmark::DoNotOptimize(screen->Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 160 * 22);
}
BENCHMARK(BM_ShortVerticalLines);

void BM_TextLineOf80Characters(benchmark::State& state) {
  auto screen = std::make_unique<Surface>();
  std::string line;
  while (line.size() < 80) line += "The quick brown fox jumps over the lazy dog. ";
  line.resize(80);
  screen->SetColor(kWhite);
  for (auto _ : state) {
    screen->OutTextXY(0, 100, line);
    benchmark::DoNotOptimize(screen->Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_TextLineOf80Characters);

// A window-sized area saved and put back, as a dialog does when it opens
// and closes.
void BM_GetAndPutImage468x270(benchmark::State& state) {
  auto screen = std::make_unique<Surface>();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) screen->PutPixel(x, y, (x ^ y) & 15);
  }
  constexpr int kLeft = 86, kTop = 40, kRight = kLeft + 467, kBottom = kTop + 269;
  std::vector<std::uint8_t> buffer(Surface::ImageSize(kLeft, kTop, kRight, kBottom));
  for (auto _ : state) {
    screen->GetImage(kLeft, kTop, kRight, kBottom, buffer);
    screen->PutImage(kLeft, kTop, buffer, kReplacePixels);
    benchmark::DoNotOptimize(screen->Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 468 * 270);
}
BENCHMARK(BM_GetAndPutImage468x270);

}  // namespace
}  // namespace tarvo
