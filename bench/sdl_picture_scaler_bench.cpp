// What presenting costs the real window: scaling the framebuffer to the
// window's 4:3 picture on the CPU, whole (a new window size) or one band
// of changed rows (a typical repaint), against a plain copy of the scaled
// picture's bytes, the least any present must move.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "tarvo/platform/screen/surface.h"
#include "tarvo/platform/sdl/sdl_picture_scaler.h"

namespace tarvo {
namespace {

// Picture heights: whole factors 1 to 3 of 640 x 480, and a 4K screen.
constexpr int kHeights[] = {480, 960, 1440, 2160};

std::vector<std::uint8_t> Framebuffer() {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i / 7) % 16);
  return pixels;
}

Size PictureOfHeight(int height) { return {height * 4 / 3, height}; }

void BM_ScaleWholePicture(benchmark::State& state) {
  const Size size = PictureOfHeight(static_cast<int>(state.range(0)));
  const PictureScaler scaler(size);
  const std::vector<std::uint8_t> pixels = Framebuffer();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
  for (auto _ : state) {
    scaler.Scale(pixels, 0, size.h, out.data(), size.w);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size() * sizeof out[0]));
}

void BM_CopyScaledPictureBytes(benchmark::State& state) {
  const Size size = PictureOfHeight(static_cast<int>(state.range(0)));
  const std::vector<std::uint32_t> from(static_cast<std::size_t>(size.w) * size.h, 0xFF000000u);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof from[0]);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(to.size() * sizeof to[0]));
}

// One line of text changed: 12 of the 350 rows.
void BM_ScaleOneTextLine(benchmark::State& state) {
  const Size size = PictureOfHeight(static_cast<int>(state.range(0)));
  const PictureScaler scaler(size);
  const std::vector<std::uint8_t> pixels = Framebuffer();
  const auto [first, count] = scaler.OutputRows(100, 111);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * count);
  for (auto _ : state) {
    scaler.Scale(pixels, first, count, out.data(), size.w);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// A present looks for what changed in each area drawn on; here the whole
// screen, drawn on but unchanged.
void BM_FindChangesInAnUnchangedScreen(benchmark::State& state) {
  const std::vector<std::uint8_t> before = Framebuffer();
  // A second buffer, as at a real present; a buffer compared with itself proves nothing.
  const std::vector<std::uint8_t> after = before;  // NOLINT(performance-unnecessary-copy-initialization)
  for (auto _ : state) benchmark::DoNotOptimize(ChangedArea(before, after, {0, 0, kScreenWidth, kScreenHeight}));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(before.size() * 2));
}

void Heights(benchmark::internal::Benchmark* b) {
  for (int h : kHeights) b->Arg(h);
}

BENCHMARK(BM_ScaleWholePicture)->Apply(Heights);
BENCHMARK(BM_CopyScaledPictureBytes)->Apply(Heights);
BENCHMARK(BM_ScaleOneTextLine)->Apply(Heights);
BENCHMARK(BM_FindChangesInAnUnchangedScreen);

}  // namespace
}  // namespace tarvo
