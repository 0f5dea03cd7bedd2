#pragma once
// The host window that shows the framebuffer: the picture, scaled to its
// 4:3 letterbox (see PictureScaler), goes straight into the window's own
// framebuffer (SDL's window surface), black bars around it. Only what
// changed since the last present is scaled and sent again: of each area the
// screen reports drawn on, the part whose pixels differ from what the
// window shows.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tarvo/platform/screen/surface.h"
#include "tarvo/platform/sdl/sdl_picture_scaler.h"
#include "tarvo/platform/sdl/sdl_window_geometry.h"

namespace tarvo {

class HostWindow {
 public:
  HostWindow() = default;
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  ~HostWindow() { Close(); }

  // scale 0 picks the largest whole factor that fits the desktop. False
  // with SDL's reason.
  bool Open(const std::string& utf8Title, int scale, std::string& reason);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  void SetTitle(const std::string& utf8Title);
  // Palette numbers, row by row.
  void SetIcon(int width, int height, std::span<const std::uint8_t> indices);
  void ToggleFullscreen();
  ViewGeometry Geometry() const;
  // The picture's size in window units, which the cursor is measured in.
  Size PictureInWindowUnits() const;

  // Shows the framebuffer: what changed in the areas drawn on since the last
  // present, or all of it when the window lost or resized what it showed.
  // Returns the window's rectangles sent to the screen (none when nothing
  // changed).
  const std::vector<Rect>& Present(std::span<const std::uint8_t> pixels, const std::vector<ScreenArea>& drawn,
                                   bool windowChanged);

 private:
  // Makes the scaler for the surface's picture and paints the bars.
  void Fit(SDL_Surface* surface, const Rect& picture);
  // Scales the picture's area into the surface.
  void Upload(std::span<const std::uint8_t> pixels, const Rect& area);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's, as last fitted
  Rect picture_;                    // in the surface
  std::optional<PictureScaler> scaler_;
  // Surfaces of other than 32 bits a pixel get the rows converted from
  // ARGB here.
  std::vector<std::uint32_t> staging_;
  // What the window shows, to find what changed in an area drawn on.
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> shown_{};
  std::vector<Rect> sent_;  // by the last present, in the window's pixels
};

}  // namespace tarvo
