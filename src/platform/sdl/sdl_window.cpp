/*
 * Draws a framebuffer of palette numbers into an SDL window's own surface and sends the parts that
 * changed to the screen. Present drives the drawing: after a change of the window, its surface or
 * the picture's place, Fit prepares the scaler and the bars and Upload draws the whole picture.
 * Otherwise each drawn area is compared with shown_, the copy of the pixels last presented, and
 * only the difference is uploaded. Upload works from the surface, picture and scaler that the last
 * Fit left behind.
 */
#include "tarvo/platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstddef>

#include "tarvo/platform/screen/palette.h"

namespace tarvo {
namespace {

// Small windows stay usable, if not pretty.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// A scale of 0 or less means automatic: the usable area of display 0 decides, and 1 is taken when
// SDL cannot tell it.
int ScaleFor(int requested) {
  if (requested > 0) return requested;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return DefaultScale({usable.w, usable.h});
}

}  // namespace

bool HostWindow::Open(const std::string& utf8Title, int scale, std::string& reason) {
  if (IsOpen()) return true;
  // The picture arrives scaled, so no renderer is needed: it goes into the
  // window's framebuffer as it is, with no texture to fill and copy on the
  // way and no GPU driver to load, and looks the same everywhere. The hint
  // keeps SDL from putting a renderer behind that framebuffer; the
  // environment's SDL_FRAMEBUFFER_ACCELERATION still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Size size = ScaledPictureSize(ScaleFor(scale));
  window_ = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Asking for the surface now makes a window without one fail here rather than at the first
  // present. The reason is copied before Close, whose own SDL calls could replace the error text.
  if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    reason = SDL_GetError();
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  return true;
}

// May be called again or without a window, as after a failed Open. With surface_ null, the first
// present after a reopening fits and sends everything.
void HostWindow::Close() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);  // with its surface
  window_ = nullptr;
  surface_ = nullptr;
  scaler_.reset();
  staging_.clear();
}

void HostWindow::SetTitle(const std::string& utf8Title) {
  if (IsOpen()) SDL_SetWindowTitle(window_, utf8Title.c_str());
}

void HostWindow::SetIcon(int width, int height, std::span<const std::uint8_t> indices) {
  if (!IsOpen() || indices.size() != static_cast<std::size_t>(width) * height) return;
  const PixelPalette palette = ArgbPalette();
  std::vector<std::uint32_t> argb(indices.size());
  // The mask keeps the index within the 16 colours, so 17 is drawn as 1.
  std::transform(indices.begin(), indices.end(), argb.begin(), [&](std::uint8_t i) { return palette[i & 15]; });
  // The surface borrows argb's memory instead of copying it, so argb must outlive it;
  // SDL_SetWindowIcon makes its own copy.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // the host's own icon stays
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void HostWindow::ToggleFullscreen() {
  if (!IsOpen()) return;
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts here
  // and is left again.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

ViewGeometry HostWindow::Geometry() const {
  Size window;
  Size output;
  SDL_GetWindowSize(window_, &window.w, &window.h);
  SDL_GetWindowSizeInPixels(window_, &output.w, &output.h);
  return GeometryFor(window, output);
}

Size HostWindow::PictureInWindowUnits() const {
  const ViewGeometry g = Geometry();
  // An empty output would mean dividing by zero. Otherwise a picture 1280 pixels wide, in an
  // output of 1280 for a window of 640 units, gives 640.
  if (g.output.w <= 0 || g.output.h <= 0) return {g.picture.w, g.picture.h};
  return {g.picture.w * g.window.w / g.output.w, g.picture.h * g.window.h / g.output.h};
}

void HostWindow::Fit(SDL_Surface* surface, const Rect& picture) {
  surface_ = surface;
  picture_ = picture;
  const bool direct = surface->format->BytesPerPixel == 4;
  PixelPalette palette = ArgbPalette();
  // With four bytes a pixel the palette holds the surface's own pixel values, so the scaler can
  // write straight into it. Other depths keep the ARGB palette, and Upload converts.
  if (direct) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      palette[i] = SDL_MapRGB(surface->format, kEgaPalette[i].r, kEgaPalette[i].g, kEgaPalette[i].b);
    }
  }
  scaler_.emplace(Size{picture.w, picture.h}, palette);
  // An empty staging_ is how Upload knows to write directly. Otherwise it has room for the whole
  // picture, which is at least 1 x 1, so it is never empty by accident.
  staging_.assign(direct ? 0 : static_cast<std::size_t>(picture.w) * picture.h, 0);
  const int right = picture.x + picture.w;
  const int bottom = picture.y + picture.h;
  // Top, bottom, left, right. A 1000 x 700 surface has its picture at x 33, 933 wide: the side
  // bars are 33 and 34 wide, the other two have no height.
  const SDL_Rect bars[] = {{0, 0, surface->w, picture.y},
                           {0, bottom, surface->w, surface->h - bottom},
                           {0, picture.y, picture.x, picture.h},
                           {right, picture.y, surface->w - right, picture.h}};
  SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
}

// The area is in picture pixels; adding picture_'s corner gives its place in the surface. Rows are
// stepped by pitch, which may be more than the width's bytes.
void HostWindow::Upload(std::span<const std::uint8_t> pixels, const Rect& area) {
  SDL_Surface* surface = surface_;
  if (area.w <= 0 || area.h <= 0 || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return;
  std::uint8_t* origin = static_cast<std::uint8_t*>(surface->pixels) +
                         static_cast<std::ptrdiff_t>(picture_.y + area.y) * surface->pitch +
                         static_cast<std::ptrdiff_t>(picture_.x + area.x) * surface->format->BytesPerPixel;
  if (staging_.empty()) {
    scaler_->ScaleArea(pixels, area, reinterpret_cast<std::uint32_t*>(origin), surface->pitch / 4);
  } else {
    // The staged rows are packed, area.w pixels each, whatever the surface's pitch is.
    scaler_->ScaleArea(pixels, area, staging_.data(), area.w);
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, staging_.data(),
                      area.w * static_cast<int>(sizeof(std::uint32_t)), surface->format->format, origin,
                      surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

const std::vector<Rect>& HostWindow::Present(std::span<const std::uint8_t> pixels, const std::vector<ScreenArea>& drawn,
                                             bool windowChanged) {
  sent_.clear();
  // The same surface until the window's size changes.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    // What was drawn meanwhile is not shown: the next present shows all.
    surface_ = nullptr;
    return sent_;
  }
  const Rect picture = PictureRect({surface->w, surface->h});
  // A null surface_, left by Close or a failed present, differs from any real surface and so leads
  // here too.
  if (windowChanged || surface != surface_ || !(picture == picture_)) {
    // Fit comes first, since Upload uses the scaler and picture it sets. The whole window is then
    // sent, because the bars were painted as well.
    Fit(surface, picture);
    Upload(pixels, {0, 0, picture.w, picture.h});
    std::copy(pixels.begin(), pixels.end(), shown_.begin());
    SDL_UpdateWindowSurface(window_);
    sent_.push_back({0, 0, surface->w, surface->h});
    return sent_;
  }
  std::vector<SDL_Rect> rects;
  for (const ScreenArea& area : drawn) {
    const std::optional<ScreenArea> changed = ChangedArea(shown_, pixels, area);
    if (!changed) continue;
    // Recording these pixels before the next area is compared keeps an overlapping area from
    // sending them again. Pixel 5 of row 2 is at 2 * 640 + 5 = 1285.
    for (int y = changed->y; y < changed->y + changed->h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth + changed->x;
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row), changed->w, shown_.begin() + row);
    }
    const Rect out = scaler_->OutputArea(*changed);
    Upload(pixels, out);
    // Empty results are left out; the others move from picture to surface coordinates.
    if (out.w > 0 && out.h > 0) rects.push_back({picture.x + out.x, picture.y + out.y, out.w, out.h});
  }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  for (const SDL_Rect& r : rects) sent_.push_back({r.x, r.y, r.w, r.h});
  return sent_;
}

}  // namespace tarvo
