#pragma once
// The host window that shows the framebuffer: the picture, scaled to its
// 4:3 letterbox (see PictureScaler), goes into a texture of that size which
// the renderer copies 1:1. Only the rows that changed since the last
// present are scaled and uploaded again.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/platform/sdl/sdl_picture_scaler.h"
#include "core/platform/sdl/sdl_window_geometry.h"
#include "core/platform/screen/surface.h"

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
  void ToggleFullscreen();
  ViewGeometry Geometry() const;
  // The picture's size in window units, which the cursor is measured in.
  Size PictureInWindowUnits() const;

  void Present(std::span<const std::uint8_t> pixels);

 private:
  Size PictureSizeNow() const;
  // A texture (and scaler) of the picture's size; false on failure.
  bool FitTexture(Size picture);
  void Upload(std::span<const std::uint8_t> pixels, int firstSourceRow, int lastSourceRow);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::optional<PictureScaler> scaler_;
  bool textureBlank_ = false;  // new, holding nothing of the picture yet
  // What the texture shows, to find the rows that changed.
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> shown_{};
};

}  // namespace tarvo
