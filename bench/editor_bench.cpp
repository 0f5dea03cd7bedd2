// What the editor's main window costs to paint, whole and after a colour
// change (two swatches and the preview), against a memset of the
// framebuffer and a full-screen Bar. The preview reads its two icon files
// through the DOS drive on every paint; what those reads cost on their own,
// and what the paint costs without them, are rows of their own.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "editor/colour_selection.h"
#include "editor/editor_state.h"
#include "editor/main_window.h"
#include "editor/theme_preview.h"
#include "paint_bench_support.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/core/application.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/core/screen.h"
#include "tarvo/views/window.h"

namespace tarvo {
namespace {

using bench::BenchPlatform;

// The main window as the editor opens it, painted once.
std::unique_ptr<Window> OpenMainWindow() {
  std::unique_ptr<Window> window = editor::BuildMainWindow();
  editor::InitWorkingTheme(*window);
  window->Draw();
  return window;
}

void PaintWholeWindow(benchmark::State& state, Window& window) {
  bench::TimeAgainstPaintUnits(state, [&] { window.Draw(); });
}

void BM_EditorFullPaint(benchmark::State& state) {
  BenchPlatform platform(true);
  auto window = OpenMainWindow();
  PaintWholeWindow(state, *window);
  editor::views = {};
}
BENCHMARK(BM_EditorFullPaint);

// The same paint with the preview's two image views showing no icon: no
// file is read and no image put.
void BM_EditorFullPaintWithoutIcons(benchmark::State& state) {
  BenchPlatform platform(true);
  auto window = OpenMainWindow();
  editor::views.preview->logo->iconName.clear();
  editor::views.preview->desktopIcon->iconName.clear();
  PaintWholeWindow(state, *window);
  editor::views = {};
}
BENCHMARK(BM_EditorFullPaintWithoutIcons);

// The preview's file work of one paint: both icons read whole, as its
// image views read them.
void BM_EditorPreviewIconReads(benchmark::State& state) {
  BenchPlatform platform(true);
  const std::uint16_t iconBytes = Surface::ImageSize(0, 0, 31, 31);
  std::vector<std::uint8_t> icon(iconBytes);
  bench::TimeAgainstPaintUnits(state, [&] {
    for (const char* name : {"LOGO", "PAINT"}) {
      const bool read =
          ReadFileOfSize(ProgramDir() + "ICONS\\" + ShortString(name) + ".BIN", OpenMode::kReadOnly, iconBytes, icon);
      benchmark::DoNotOptimize(read);
    }
  });
}
BENCHMARK(BM_EditorPreviewIconReads);

// A swatch click's work: the colour chosen and the repaint pass after it.
void BM_EditorColourChange(benchmark::State& state) {
  BenchPlatform platform(true);
  auto window = OpenMainWindow();
  int colour = 0;
  bench::TimeAgainstPaintUnits(state, [&] {
    editor::SelectColour(++colour & 15, true);
    window->Refresh();
  });
  editor::views = {};
}
BENCHMARK(BM_EditorColourChange);

}  // namespace
}  // namespace tarvo
