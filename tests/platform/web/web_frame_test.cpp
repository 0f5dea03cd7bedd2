// The canvas's picture: every pixel in the EGA colours as red, green, blue
// and opaque alpha, and only the areas asked for converted again.
#include "tarvo/platform/web/web_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/screen_area_text.h"
#include "tarvo/platform/screen/palette.h"

namespace tarvo {
namespace {

// Neighbouring pixels differ and each row is offset by 3 from the one above, so a mix-up of
// columns or rows shows. At x = 4, y = 2 with shift 5 the colour is 4 + 6 + 5 = 15.
std::vector<std::uint8_t> Picture(int shift) {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      pixels[y * kScreenWidth + x] = static_cast<std::uint8_t>((x + 3 * y + shift) % 16);
  }
  return pixels;
}

std::array<std::uint8_t, 4> CanvasPixel(const PageFrame& frame, int x, int y) {
  // Four bytes a pixel, rows without padding: the pixel at (4, 0) starts at byte 16.
  const auto bytes = frame.Bytes().subspan((static_cast<std::size_t>(y) * kScreenWidth + x) * 4, 4);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Keeps the low four bits as the palette index, so 0x1F is looked up as 15, and alpha is always
// 0xFF.
std::array<std::uint8_t, 4> Expected(std::uint8_t colour) {
  const Rgb c = kEgaPalette[colour & 0x0F];
  return {c.r, c.g, c.b, 0xFF};
}

TEST(PageFrame, HoldsEveryPixelInItsColourOpaque) {
  PageFrame frame;
  ASSERT_EQ(frame.Bytes().size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight * 4));
  std::vector<std::uint8_t> pixels = Picture(0);
  pixels[0] = 0x1F;  // a byte beyond the 16 colours shows its low four bits
  const std::vector<ScreenArea> whole{{0, 0, kScreenWidth, kScreenHeight}};
  // A full update must name the whole screen as the one area to redraw.
  EXPECT_EQ(frame.UpdateAll(pixels), whole);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(CanvasPixel(frame, x, y), Expected(pixels[y * kScreenWidth + x])) << x << "," << y;
    }
  }
  // White, red (colour 4 at x = 4) and brown (6), byte by byte.
  EXPECT_EQ(CanvasPixel(frame, 0, 0), (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  // Literal bytes check the palette and channel order independently of Expected, which reads the
  // same table as the code under test may.
  EXPECT_EQ(CanvasPixel(frame, 4, 0), (std::array<std::uint8_t, 4>{0xAA, 0x00, 0x00, 0xFF}));
  EXPECT_EQ(CanvasPixel(frame, 6, 0), (std::array<std::uint8_t, 4>{0xAA, 0x55, 0x00, 0xFF}));
}

TEST(PageFrame, ConvertsOnlyTheAreasGiven) {
  PageFrame frame;
  const std::vector<std::uint8_t> before = Picture(0);
  // A shift of 5 is no multiple of 16, so every pixel differs from before and any pixel wrongly
  // converted or wrongly skipped is noticed.
  const std::vector<std::uint8_t> after = Picture(5);
  static_cast<void>(frame.UpdateAll(before));
  // Areas are x, y, width, height: the first covers x 16 to 63 and y 32 to 47, the second ends at
  // x = 640 and y = 350.
  const std::vector<ScreenArea> areas{{16, 32, 48, 16}, {600, 336, 40, 14}};
  EXPECT_EQ(frame.Update(after, areas), areas);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The second area is tested without upper bounds, so it must reach the right and bottom
      // edges of the screen.
      const bool inside = (x >= 16 && x < 64 && y >= 32 && y < 48) || (x >= 600 && y >= 336);
      const std::uint8_t colour = (inside ? after : before)[y * kScreenWidth + x];
      ASSERT_EQ(CanvasPixel(frame, x, y), Expected(colour)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tarvo
