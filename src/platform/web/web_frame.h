#pragma once
/// @file
/// The picture the page's canvas shows, as the canvas takes it: 640 x 350
/// pixels of 4 bytes (red, green, blue, alpha), row by row. It follows the
/// screen area by area: only what the screen reports drawn on is converted
/// again, each pixel through a table of the 16 colours as whole 32-bit
/// pixels.
#include <cstdint>
#include <span>
#include <vector>

#include "tarvo/platform/screen/screen_damage.h"

namespace tarvo {

class PageFrame {
 public:
  PageFrame();

  /// Converts the areas of the screen's pixels; returns them.
  const std::vector<ScreenArea>& Update(std::span<const std::uint8_t> pixels, std::vector<ScreenArea> areas);
  /// The whole screen.
  const std::vector<ScreenArea>& UpdateAll(std::span<const std::uint8_t> pixels);

  /// kScreenWidth * kScreenHeight * 4 bytes.
  std::span<const std::uint8_t> Bytes() const;

 private:
  std::vector<std::uint32_t> pixels_;  // each the 4 bytes of one canvas pixel
  std::vector<ScreenArea> areas_;
};

}  // namespace tarvo
