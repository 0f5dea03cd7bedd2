/*
 * Shows the palette picture in a resizable SDL window, scaled on the CPU and framed by black bars.
 * Open creates window, renderer and texture. Each Present then fits the texture to the current
 * window size, uploads the rows that differ from shown_, the last picture, and draws the whole
 * frame. textureBlank_ marks a new texture, for which that comparison means nothing.
 */
#include "core/platform/sdl/sdl_window.h"

#include <algorithm>

namespace tarvo {
namespace {

// Small windows stay usable, if not pretty.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// A request of 0 or less means choosing by the usable area of the first display, or 1 if SDL
// cannot tell it.
int ScaleFor(int requested) {
  if (requested > 0) return requested;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return DefaultScale({usable.w, usable.h});
}

}  // namespace

bool HostWindow::Open(const std::string& utf8Title, int scale, std::string& reason) {
  if (IsOpen()) return true;
  // The picture arrives scaled, so presenting is a 1:1 copy that needs no
  // GPU: SDL's software renderer on the window's own framebuffer starts
  // fast, loads no GL driver and looks the same everywhere. The
  // environment's SDL_RENDER_DRIVER still wins.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Size size = PictureSize(ScaleFor(scale));
  window_ = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                             size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // A failed window leaves renderer_ null too, so one test covers both and keeps PictureSizeNow
  // from running without them. The reason is fetched before Close, whose SDL calls could replace
  // it.
  if (renderer_ == nullptr || !FitTexture(PictureSizeNow())) {
    reason = SDL_GetError();
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  return true;
}

void HostWindow::Close() {
  // Texture, renderer, window: each belongs to the next. Destroying the renderer first would free
  // the texture with it and leave texture_ dangling.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  scaler_.reset();
}

void HostWindow::SetTitle(const std::string& utf8Title) {
  if (IsOpen()) SDL_SetWindowTitle(window_, utf8Title.c_str());
}

void HostWindow::ToggleFullscreen() {
  if (!IsOpen()) return;
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

ViewGeometry HostWindow::Geometry() const {
  Size window;
  Size output;
  SDL_GetWindowSize(window_, &window.w, &window.h);
  // On high-DPI displays the output has more pixels than the window has units. If SDL cannot tell,
  // they are taken as equal.
  if (SDL_GetRendererOutputSize(renderer_, &output.w, &output.h) != 0) output = window;
  return GeometryFor(window, output);
}

Size HostWindow::PictureInWindowUnits() const {
  const ViewGeometry g = Geometry();
  if (g.output.w <= 0 || g.output.h <= 0) return {g.picture.w, g.picture.h};
  // Multiplies before dividing to keep the precision: a picture 1280 pixels wide, in an output of
  // 1600 and a window of 800, is 1280 * 800 / 1600 = 640 units wide.
  return {g.picture.w * g.window.w / g.output.w, g.picture.h * g.window.h / g.output.h};
}

bool HostWindow::FitTexture(Size picture) {
  // An unchanged size keeps the texture and its contents, which lets Present upload only changed
  // rows.
  if (texture_ != nullptr && scaler_ && scaler_->size() == picture) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  // Cleared before the new texture is made, so after a failure no scaler is left and the next call
  // tries again.
  scaler_.reset();
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture.w,
                               picture.h);
  if (texture_ == nullptr) return false;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  scaler_.emplace(picture);
  textureBlank_ = true;
  return true;
}

void HostWindow::Upload(std::span<const std::uint8_t> pixels, int firstSourceRow, int lastSourceRow) {
  const auto [firstRow, rowCount] = scaler_->OutputRows(firstSourceRow, lastSourceRow);
  const SDL_Rect band{0, firstRow, scaler_->size().w, rowCount};
  void* locked = nullptr;
  int pitch = 0;
  // A picture shrunk below 350 rows skips some source rows, so a change may touch no output row at
  // all. For a lock on band, SDL returns the address of its first row, which is where Scale starts
  // writing.
  if (rowCount == 0 || SDL_LockTexture(texture_, &band, &locked, &pitch) != 0) return;
  scaler_->Scale(pixels, firstRow, rowCount, static_cast<std::uint32_t*>(locked),
                 pitch / static_cast<int>(sizeof(std::uint32_t)));
  SDL_UnlockTexture(texture_);
}

Size HostWindow::PictureSizeNow() const {
  const Rect r = Geometry().picture;
  return {r.w, r.h};
}

void HostWindow::Present(std::span<const std::uint8_t> pixels) {
  const Rect r = Geometry().picture;
  // Without a texture this frame is dropped, and shown_ keeps the earlier picture.
  if (!FitTexture({r.w, r.h})) return;
  if (textureBlank_) {
    Upload(pixels, 0, kScreenHeight - 1);
    textureBlank_ = false;
  } else if (const auto changed = ChangedRows(shown_, pixels)) {
    Upload(pixels, changed->first, changed->second);
  }
  std::copy(pixels.begin(), pixels.end(), shown_.begin());
  const SDL_Rect destination{r.x, r.y, r.w, r.h};
  // Clears the whole output each time, because the copy covers only the picture and SDL does not
  // promise that the bars keep their contents after a present.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

}  // namespace tarvo
