#include "tarvo/platform/sdl/sdl_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo {
namespace {

constexpr std::uint32_t kOutline = 0xFF000000;
constexpr std::uint32_t kFill = 0xFFFFFFFF;

std::uint32_t At(const CursorImage& image, int x, int y) {
  return image.argb[static_cast<std::size_t>(y) * image.width + x];
}

TEST(ArrowCursor, AtScreenScaleIsTheSixteenPixelArrow) {
  const CursorImage image = ArrowCursorImage({640, 350});
  ASSERT_EQ(image.width, kArrowSize);
  ASSERT_EQ(image.height, kArrowSize);
  EXPECT_EQ(At(image, 0, 0), kOutline);  // the tip, the hot spot
  EXPECT_EQ(At(image, 1, 2), kFill);
  EXPECT_EQ(At(image, 15, 0), 0u);
  EXPECT_EQ(At(image, 15, 15), 0u);
  // Only the three kinds of pixel, and an arrow's worth of each.
  int outline = 0;
  int fill = 0;
  for (std::uint32_t p : image.argb) {
    ASSERT_TRUE(p == 0 || p == kOutline || p == kFill);
    outline += p == kOutline;
    fill += p == kFill;
  }
  EXPECT_GT(outline, 20);
  EXPECT_GT(fill, 20);
  // The left edge is outline from the tip down the shaft.
  for (int y = 0; y < 15; ++y) EXPECT_EQ(At(image, 0, y), kOutline) << y;
}

TEST(ArrowCursor, GrowsWithThePictureAndKeepsItsShape) {
  struct Case {
    Size picture;
    int width, height;
  };
  const std::vector<Case> cases{
      {{1280, 700}, 32, 32},  // both axes doubled
      {{1280, 960}, 32, 44},  // 960 / 350 rows per screen row
      {{1920, 1440}, 48, 66},
      {{320, 240}, 16, 16},  // never smaller than the screen's arrow
  };
  const CursorImage base = ArrowCursorImage({640, 350});
  for (const Case& c : cases) {
    const CursorImage image = ArrowCursorImage(c.picture);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        ASSERT_EQ(At(image, x, y), At(base, x * kArrowSize / image.width, y * kArrowSize / image.height))
            << c.picture.w << "x" << c.picture.h << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
