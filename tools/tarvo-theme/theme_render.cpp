/*
 * Paints a theme on a headless screen and saves the picture as a PNG. RenderTheme queues its
 * script first, then RunProgram builds the scene and runs it; the script copies the pixels and
 * presses Esc to end the run. The copy lives outside the run, so it can be written afterwards. The
 * theme reaches the views through the shared activeTheme.
 */
#include "tarvo-theme/theme_render.h"

#include <memory>
#include <vector>

#include "editor/theme_preview.h"
#include "gallery/gallery.h"
#include "tarvo/core/application.h"
#include "tarvo/core/program.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/images/png_io.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace tarvo {

namespace {

// The preview as the editor builds it, but over the whole screen, showing
// the theme's name and author; Esc ends it.
std::unique_ptr<Window> PreviewWindow(Application& app, const ThemeFile& theme) {
  auto window = std::make_unique<Window>(0, 0, nullptr);
  window->frameStyle = kFrameNone;
  // From corner 0, 0, one less than the screen's size reaches its last column and row.
  window->Resize(kScreenWidth - 1, kScreenHeight - 1);
  auto* preview = new editor::ThemePreview(0, 0, window.get());
  preview->Resize(kScreenWidth - 1, kScreenHeight - 1);
  preview->ClearFlag(kEnabled);
  // The colours go in by address, so theme must outlive the window; RenderTheme's caller holds it
  // through the whole run.
  preview->SetTheme(&theme.colours, theme.name, theme.author);
  // Without this shortcut the scripted Esc would not end app.Run() for the preview.
  auto* leave = new Shortcut(KeyString(kEscKey), window.get());
  leave->onClick = [&app](View&) { app.Quit(); };
  return window;
}

}  // namespace

bool RenderTheme(const ThemeFile& theme, RenderScene scene, const DriveLayout& layout, const std::filesystem::path& out,
                 std::string& error) {
  HeadlessBackend::Options options;
  options.mouse = false;  // no cursor in the picture
  HeadlessBackend backend(options);
  // The indices start empty, which later tells whether the capture ran.
  IndexedImage picture{kScreenWidth, kScreenHeight, {}};
  // The capture must come before the key, since Esc ends the program.
  backend.script()
      .Check([&] {
        const auto pixels = CurrentPlatform().screen().Pixels();
        picture.indices.assign(pixels.begin(), pixels.end());
      })
      .Key(kEscKey);
  const int code = RunProgram(backend, layout, [&] {
    Application app;
    // Every view takes its colours from activeTheme as it is built.
    activeTheme = theme.colours;
    app.AddWindow(scene == RenderScene::kGallery ? gallery::BuildGalleryWindow(app) : PreviewWindow(app, theme));
    app.Run();
  });
  // An exit code of 0 is not enough: a run that ended before the capture leaves the picture empty.
  if (code != 0 || picture.indices.empty()) {
    error = "the scene could not be painted" + (backend.console().empty() ? "" : ": " + backend.console());
    return false;
  }
  return WritePng(out, picture, error, kScreenPixelShape);
}

}  // namespace tarvo
