// What the page does for a colour change in the editor, built with
// emscripten and run under node:
//
//   node build-web/tarvo-page-bench.js
//
// Rows, each against baselines timed in the same rounds (rounds.h), every
// one in WebAssembly:
//   page_frame_of_a_colour_change   the canvas picture brought up to date
//       after a colour change (the areas drawn on, converted through the
//       32-bit colour table), against a memset of the framebuffer and
//       against converting the whole frame through the palette's structs,
//       byte by byte, as the page once did;
//   page_colour_change   the whole of the program's part: the colour
//       chosen, the repaint, the canvas picture, against a memset.
// What the browser then does with the areas (putImageData) is not in it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_platform.h"
#include "editor/colour_selection.h"
#include "editor/editor_state.h"
#include "editor/main_window.h"
#include "editor/theme_preview.h"
#include "rounds.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/screen/palette.h"
#include "tarvo/platform/web/web_frame.h"
#include "tarvo/views/window.h"

namespace tarvo {
namespace {

constexpr int kRounds = 151;

// Keeps the compiler from dropping work whose result nothing reads.
volatile std::uint8_t sink;

void Keep(std::span<const std::uint8_t> bytes, int at) { sink = bytes[static_cast<std::size_t>(at) % bytes.size()]; }

// The page's old conversion: every pixel, byte by byte, from the palette.
void WholeFrameThroughStructs(std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& rgba) {
  rgba.resize(pixels.size() * 4);
  std::uint8_t* out = rgba.data();
  for (std::uint8_t pixel : pixels) {
    const Rgb& colour = kEgaPalette[pixel & 0x0F];
    *out++ = colour.r;
    *out++ = colour.g;
    *out++ = colour.b;
    *out++ = 0xFF;
  }
}

void Report(const char* row, const bench::Rounds& rounds, const std::vector<bench::Baseline>& baselines) {
  std::printf("%-32s %10.0f ns", row, rounds.MedianStepNs());
  for (std::size_t b = 0; b < baselines.size(); ++b) {
    std::printf("  vs_%s=%.3f (%s_ns=%.0f)", baselines[b].name.c_str(), rounds.MedianRatio(b),
                baselines[b].name.c_str(), rounds.MedianBaselineNs(b));
  }
  std::printf("\n");
}

void Run(const char* row, const std::function<void()>& step, const std::vector<bench::Baseline>& baselines) {
  bench::Rounds rounds(step, baselines);
  for (int i = 0; i < kRounds; ++i) rounds.Run();
  Report(row, rounds, baselines);
}

int Main() {
  // The page's drive, which only the program writes.
  const bench::BenchPlatform platform(bench::BenchPlatform::Icons::kBuilt, DriveWriters::kThisProgram);
  std::unique_ptr<Window> window = editor::BuildMainWindow();
  editor::InitWorkingTheme(*window);
  window->Draw();
  bench::RequireIconShown(*editor::views.preview->logo);
  bench::RequireIconShown(*editor::views.preview->desktopIcon);
  PageFrame frame;
  static_cast<void>(frame.UpdateAll(Screen().Pixels()));
  static_cast<void>(Screen().TakeDamage());

  std::vector<std::uint8_t> buffer(kScreenWidth * kScreenHeight);
  std::vector<std::uint8_t> rgba;
  int turn = 0;
  const bench::Baseline memset{"memset", [&] {
                                 std::memset(buffer.data(), ++turn & 15, buffer.size());
                                 Keep(buffer, turn);
                               }};
  const bench::Baseline structs{"whole_frame_through_structs", [&] {
                                  WholeFrameThroughStructs(Screen().Pixels(), rgba);
                                  Keep(rgba, ++turn);
                                }};

  // The areas of one colour change, converted again and again.
  int colour = 0;
  editor::SelectColour(++colour & 15, true);
  window->Refresh();
  const std::vector<ScreenArea> areas = Screen().TakeDamage();
  long pixels = 0;
  for (const ScreenArea& a : areas) pixels += static_cast<long>(a.w) * a.h;
  std::printf("a colour change draws on %zu areas of %ld pixels in all\n", areas.size(), pixels);
  Run("page_frame_of_a_colour_change",
      [&] {
        static_cast<void>(frame.Update(Screen().Pixels(), areas));
        Keep(frame.Bytes(), ++turn);
      },
      {memset, structs});

  Run("page_colour_change",
      [&] {
        editor::SelectColour(++colour & 15, true);
        window->Refresh();
        static_cast<void>(frame.Update(Screen().Pixels(), Screen().TakeDamage()));
        Keep(frame.Bytes(), ++turn);
      },
      {memset});
  bench::RequireIconShown(*editor::views.preview->logo);
  editor::views = {};
  return 0;
}

}  // namespace
}  // namespace tarvo

int main() { return tarvo::Main(); }
