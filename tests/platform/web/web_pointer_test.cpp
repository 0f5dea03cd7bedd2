#include "tarvo/platform/web/web_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo {
namespace {

struct Spot {
  int x;
  int y;
};

Spot At(int x, int y, int width, int height) {
  const MouseState state = ScreenPointOf({x, y, width, height});
  return {state.x, state.y};
}

::testing::AssertionResult Is(Spot spot, int x, int y) {
  if (spot.x == x && spot.y == y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << spot.x << ", " << spot.y << ") instead of (" << x << ", " << y << ")";
}

TEST(WebPointer, AtTheWindowsOwnScaleEachRowOfTheScreenTakesOneOrTwoDeviceRows) {
  // 640 x 480: columns one to one; a screen row is 480 / 350 = 1.37
  // device rows high, so row 0 shows on device row 0 alone, row 1 on rows
  // 1 and 2, row 349 on the last one.
  EXPECT_TRUE(Is(At(0, 0, 640, 480), 0, 0));
  EXPECT_TRUE(Is(At(639, 1, 640, 480), 639, 1));
  EXPECT_TRUE(Is(At(17, 2, 640, 480), 17, 1));
  EXPECT_TRUE(Is(At(17, 3, 640, 480), 17, 2));
  EXPECT_TRUE(Is(At(17, 478, 640, 480), 17, 348));
  EXPECT_TRUE(Is(At(17, 479, 640, 480), 17, 349));
}

TEST(WebPointer, TwiceAsLargeEachScreenPixelIsTwoDeviceColumnsWide) {
  EXPECT_TRUE(Is(At(0, 0, 1280, 960), 0, 0));
  EXPECT_TRUE(Is(At(1, 2, 1280, 960), 0, 0));
  EXPECT_TRUE(Is(At(2, 3, 1280, 960), 1, 1));
  EXPECT_TRUE(Is(At(869, 500, 1280, 960), 434, 182));
  EXPECT_TRUE(Is(At(1279, 959, 1280, 960), 639, 349));
}

TEST(WebPointer, ShrunkBelowTheScreenSomePixelsAreSkipped) {
  // 320 x 240 shows every second column.
  EXPECT_TRUE(Is(At(0, 0, 320, 240), 1, 0));
  EXPECT_TRUE(Is(At(1, 1, 320, 240), 3, 2));
  EXPECT_TRUE(Is(At(319, 239, 320, 240), 639, 349));
}

// Whatever the size, the device pixels that show one screen pixel lie side
// by side and every screen pixel is shown by some when the canvas is at
// least as large as the screen.
TEST(WebPointer, EveryScreenPixelIsReachedInOrderAtAnyLargerSize) {
  for (const int width : {640, 641, 977, 1280, 1919}) {
    SCOPED_TRACE(width);
    int last = 0;
    for (int x = 0; x < width; ++x) {
      const int column = At(x, 0, width, 480).x;
      ASSERT_TRUE(column == last || column == last + 1) << "device column " << x << " shows " << column;
      last = column;
    }
    EXPECT_EQ(last, 639);
  }
  for (const int height : {350, 480, 733, 960, 1441}) {
    SCOPED_TRACE(height);
    int last = 0;
    for (int y = 0; y < height; ++y) {
      const int row = At(0, y, 640, height).y;
      ASSERT_TRUE(row == last || row == last + 1) << "device row " << y << " shows " << row;
      last = row;
    }
    EXPECT_EQ(last, 349);
  }
}

TEST(WebPointer, BesideTheCanvasTheNearestEdgeCounts) {
  EXPECT_TRUE(Is(At(-5, -1, 1280, 960), 0, 0));
  EXPECT_TRUE(Is(At(1280, 960, 1280, 960), 639, 349));
  EXPECT_TRUE(Is(At(5000, -30, 1280, 960), 639, 0));
  // A canvas not laid out yet has no size.
  EXPECT_TRUE(Is(At(10, 10, 0, 0), 0, 0));
}

TEST(WebPointer, ButtonsBecomeTheDriversBits) {
  EXPECT_EQ(DriverButtons(0), 0);
  EXPECT_EQ(DriverButtons(1), kLeftButton);
  EXPECT_EQ(DriverButtons(2), kRightButton);
  EXPECT_EQ(DriverButtons(4), kMiddleButton);
  EXPECT_EQ(DriverButtons(1 | 2 | 4), kLeftButton | kRightButton | kMiddleButton);
  // Back and forward: the PC mouse has no such buttons.
  EXPECT_EQ(DriverButtons(8 | 16 | 1), kLeftButton);
}

}  // namespace
}  // namespace tarvo
