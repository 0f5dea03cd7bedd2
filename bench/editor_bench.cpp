// What the editor's main window costs to paint, whole and after a colour
// change (two swatches and the preview), against a memset of the
// framebuffer and a full-screen Bar. The preview shows two icons, LOGO and
// PAINT, which the drive of these rows really holds: each row checks that
// before it starts and, after its rounds, that both views show the files'
// pictures. What reading both files costs on its own, and what the paint
// costs without any icon, are rows of their own.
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
#include "timed_rounds.h"

namespace tarvo {
namespace {

using bench::BenchPlatform;

constexpr const char* kPreviewIcons[] = {"C:\\ICONS\\LOGO.BIN", "C:\\ICONS\\PAINT.BIN"};
const std::uint16_t kIconBytes = Surface::ImageSize(0, 0, 31, 31);

// A platform whose drive holds the built icons, checked.
class DriveWithIcons {
 public:
  DriveWithIcons() {
    for (const char* icon : kPreviewIcons) bench::RequireOnDrive(icon, kIconBytes);
  }

 private:
  BenchPlatform platform_{BenchPlatform::Icons::kBuilt};
};

// The main window as the editor opens it, painted once.
std::unique_ptr<Window> OpenMainWindow() {
  std::unique_ptr<Window> window = editor::BuildMainWindow();
  editor::InitWorkingTheme(*window);
  window->Draw();
  return window;
}

void RequirePreviewIconsShown() {
  bench::RequireIconShown(*editor::views.preview->logo);
  bench::RequireIconShown(*editor::views.preview->desktopIcon);
}

void BM_EditorFullPaint(benchmark::State& state) {
  const DriveWithIcons drive;
  auto window = OpenMainWindow();
  bench::TimeAgainstPaintUnits(state, [&] { window->Draw(); });
  RequirePreviewIconsShown();
  editor::views = {};
}
BENCHMARK(BM_EditorFullPaint)->Apply(bench::InRounds);

// The same paint with the preview's two image views showing no icon: no
// file is read and no image put.
void BM_EditorFullPaintWithoutIcons(benchmark::State& state) {
  const DriveWithIcons drive;
  auto window = OpenMainWindow();
  editor::views.preview->logo->iconName.clear();
  editor::views.preview->desktopIcon->iconName.clear();
  bench::TimeAgainstPaintUnits(state, [&] { window->Draw(); });
  editor::views = {};
}
BENCHMARK(BM_EditorFullPaintWithoutIcons)->Apply(bench::InRounds);

// Both preview icons read whole through the drive, as an image view reads
// a file it has not read yet or that has changed since.
void BM_EditorPreviewIconReads(benchmark::State& state) {
  const DriveWithIcons drive;
  std::vector<std::uint8_t> icon(kIconBytes);
  bench::TimeAgainstPaintUnits(state, [&] {
    for (const char* path : kPreviewIcons) {
      if (!ReadFileOfSize(path, OpenMode::kReadOnly, kIconBytes, icon)) bench::RequireOnDrive(path, kIconBytes);
    }
  });
}
BENCHMARK(BM_EditorPreviewIconReads)->Apply(bench::InRounds);

// A swatch click's work: the colour chosen and the repaint pass after it.
void BM_EditorColourChange(benchmark::State& state) {
  const DriveWithIcons drive;
  auto window = OpenMainWindow();
  int colour = 0;
  bench::TimeAgainstPaintUnits(state, [&] {
    editor::SelectColour(++colour & 15, true);
    window->Refresh();
  });
  RequirePreviewIconsShown();
  editor::views = {};
}
BENCHMARK(BM_EditorColourChange)->Apply(bench::InRounds);

}  // namespace
}  // namespace tarvo
