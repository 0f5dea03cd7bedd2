#pragma once
// Scales the 640 x 350 palette picture to the size of its letterbox on the
// CPU, by the same nearest-neighbour rule the mouse mapping uses, whole or
// one rectangle of it at a time. The window then shows it 1:1, so every
// host shows the same sharp picture and the pixel under the host pointer is
// exactly the one the driver reports.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tarvo/platform/screen/screen_damage.h"
#include "tarvo/platform/sdl/sdl_window_geometry.h"

namespace tarvo {

// The smallest area inside `within` that holds every pixel in which two
// 640 x 350 pictures differ; none when they are the same there.
std::optional<ScreenArea> ChangedArea(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                                      const ScreenArea& within);

// The 32-bit pixel value of each of the 16 colours.
using PixelPalette = std::array<std::uint32_t, 16>;
// 0xAARRGGBB, opaque.
PixelPalette ArgbPalette();

class PictureScaler {
 public:
  explicit PictureScaler(Size picture, const PixelPalette& palette = ArgbPalette());
  Size size() const { return size_; }

  // The picture's rows that show source rows first..last, as first and count.
  std::pair<int, int> OutputRows(int firstSource, int lastSource) const;
  // The picture's pixels that show a screen area: every pixel whose source
  // lies in it, and no other.
  Rect OutputArea(const ScreenArea& area) const;

  // Writes rowCount whole rows of the picture from firstRow on, as the
  // palette's pixel values, to out, whose rows are pitch pixels apart.
  void Scale(std::span<const std::uint8_t> pixels, int firstRow, int rowCount, std::uint32_t* out, int pitch) const;
  // The same for the picture's pixels in area: out is where its top-left
  // pixel goes.
  void ScaleArea(std::span<const std::uint8_t> pixels, const Rect& area, std::uint32_t* out, int pitch) const;

 private:
  // count source pixels, each into Factor output pixels side by side.
  template <int Factor>
  void ScaleRow(const std::uint8_t* source, int count, std::uint32_t* target) const;

  Size size_;
  PixelPalette palette_;
  std::vector<int> sourceColumn_;  // for each output column, never decreasing
  std::vector<int> sourceRow_;     // for each output row, never decreasing
  // Output columns a source column takes when the picture is a whole
  // number of times as wide as the screen (0 when it is not; widthFactor_
  // is 0 for pictures narrower than the screen too).
  int widthFactor_;
};

}  // namespace tarvo
