/*
 * Checks the arithmetic that places the 640 x 350 screen in a window as a 4:3 picture and leads
 * from a window position back to a screen pixel. DefaultScale gives the opening size, PictureRect
 * the picture's place in the output, and SourceIndex the screen column or row under an output
 * pixel. ScreenPointAt is tested on whole positions, bars and high-density output included.
 * DosButtons, tested last, stands apart and translates mouse button masks.
 */
#include "tarvo/platform/sdl/sdl_window_geometry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace tarvo {
namespace {

TEST(DefaultScale, IsTheLargestWholeFactorThatFits) {
  struct Case {
    Size desktop;
    int scale;
  };
  // clang-format off
  const std::vector<Case> cases{
      {{1280, 1024}, 2}, {{1920, 1040}, 2}, {{1920, 1200}, 2}, {{2560, 1400}, 2}, {{2560, 1440}, 3},
      {{3840, 2100}, 4}, {{640, 480}, 1},   {{1279, 2000}, 1}, {{3000, 959}, 1},
      // Smaller than one picture still gets one.
      {{639, 479}, 1},   {{0, 0}, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The tighter direction decides: 1920 x 1040 has room for three widths of 640 but two heights
    // of 480, so the scale is 2. The result does not drop below 1.
    EXPECT_EQ(DefaultScale(c.desktop), c.scale) << c.desktop.w << "x" << c.desktop.h;
  }
  EXPECT_EQ(ScaledPictureSize(3), (Size{1920, 1440}));
}

// 1920 x 1080 limits the height, so the width is 1080 * 4 / 3 = 1440 and the remaining 480 columns
// split into 240 on either side. Sizes round to the nearest pixel: 1001 * 3 / 4 = 750.75 gives
// 751. An odd spare pixel goes to the right or the bottom, as with 641 x 480.
TEST(PictureRect, IsTheLargestCentred4To3Rectangle) {
  struct Case {
    Size output;
    Rect picture;
  };
  // clang-format off
  const std::vector<Case> cases{
      {{1280, 960}, {0, 0, 1280, 960}},     {{640, 480}, {0, 0, 640, 480}},
      {{1280, 1024}, {0, 32, 1280, 960}},   {{1920, 1080}, {240, 0, 1440, 1080}},
      {{1000, 600}, {100, 0, 800, 600}},    {{1024, 1000}, {0, 116, 1024, 768}},
      {{1200, 672}, {152, 0, 896, 672}},    {{641, 480}, {0, 0, 640, 480}},
      {{800, 601}, {0, 0, 800, 600}},       {{1001, 751}, {0, 0, 1001, 751}},
      {{1, 1}, {0, 0, 1, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(PictureRect(c.output), c.picture) << c.output.w << "x" << c.output.h;
  }
}

TEST(SourceIndex, TakesThePixelUnderTheOutputPixelsCentre) {
  // Twice as wide: two output columns per source column.
  EXPECT_EQ(SourceIndex(0, 0, 1280, 640), 0);
  EXPECT_EQ(SourceIndex(1, 0, 1280, 640), 0);
  EXPECT_EQ(SourceIndex(2, 0, 1280, 640), 1);
  EXPECT_EQ(SourceIndex(1279, 0, 1280, 640), 639);
  // 350 rows over 960: row 0 covers output rows 0..2 (centres 0.5, 1.5, 2.5
  // fall below 960 / 350 = 2.74), row 1 starts at output row 3.
  EXPECT_EQ(SourceIndex(2, 0, 960, 350), 0);
  // The centre 3.5 times 350 / 960 is 1.28, hence row 1.
  EXPECT_EQ(SourceIndex(3, 0, 960, 350), 1);
  EXPECT_EQ(SourceIndex(959, 0, 960, 350), 349);
  // Outside the destination the nearest edge.
  EXPECT_EQ(SourceIndex(-7, 0, 960, 350), 0);
  EXPECT_EQ(SourceIndex(10, 32, 960, 350), 0);
  // 992 is the first position past a destination that starts at 32 and is 960 long, so it is held
  // at the last row.
  EXPECT_EQ(SourceIndex(32 + 960, 32, 960, 350), 349);
  EXPECT_EQ(SourceIndex(5000, 32, 960, 350), 349);
}

TEST(SourceIndex, ShowsEverySourcePixelEvenlyAtAnySize) {
  for (const int source : {640, 350}) {
    for (const int length : {350, 480, 640, 700, 768, 933, 960, 1080, 1280, 1440, 2160}) {
      // With fewer output pixels than source pixels some must be left out, and the checks below
      // could not hold.
      if (length < source) continue;
      std::vector<int> covered(static_cast<std::size_t>(source), 0);
      int previous = 0;
      for (int p = 0; p < length; ++p) {
        const int index = SourceIndex(p, 0, length, source);
        ASSERT_GE(index, previous) << source << " over " << length << " at " << p;
        // A step of more than one would skip a source pixel.
        ASSERT_LE(index, previous + 1) << source << " over " << length << " at " << p;
        previous = index;
        ++covered[index];
      }
      // Each source pixel gets the floor or the ceiling of the ratio.
      for (int count : covered) {
        // 960 over 350 gives 2 or 3 output rows for a source row: 260 rows get 3 and 90 get 2,
        // which adds up to 960.
        ASSERT_GE(count, length / source) << source << " over " << length;
        ASSERT_LE(count, (length + source - 1) / source) << source << " over " << length;
      }
    }
  }
}

TEST(ScreenPointAt, MapsWindowPositionsToScreenPixels) {
  struct Case {
    const char* name;
    Size window;
    // Positions come in window units while the picture is laid out in output pixels; the two sizes
    // differ on a high-density display.
    Size output;
    int x, y;
    int screenX, screenY;
  };
  const std::vector<Case> cases{
      {"TopLeft", {1280, 960}, {1280, 960}, 0, 0, 0, 0},
      {"Inside", {1280, 960}, {1280, 960}, 201, 401, 100, 146},
      {"BottomRight", {1280, 960}, {1280, 960}, 1279, 959, 639, 349},
      {"UnitScale", {640, 480}, {640, 480}, 320, 240, 320, 175},
      {"LetterboxCentre", {1280, 1024}, {1280, 1024}, 640, 512, 320, 175},
      {"AboveTheLetterbox", {1280, 1024}, {1280, 1024}, 100, 10, 50, 0},
      {"BelowTheLetterbox", {1280, 1024}, {1280, 1024}, 100, 1010, 50, 349},
      {"PillarboxLeft", {1920, 1080}, {1920, 1080}, 100, 540, 0, 175},
      {"PillarboxFirstColumn", {1920, 1080}, {1920, 1080}, 240, 0, 0, 0},
      {"PillarboxSecondColumn", {1920, 1080}, {1920, 1080}, 242, 0, 1, 0},
      {"PillarboxRight", {1920, 1080}, {1920, 1080}, 1700, 1079, 639, 349},
      {"LeftOfTheWindow", {1280, 960}, {1280, 960}, -30, -4, 0, 0},
      {"RightOfTheWindow", {1280, 960}, {1280, 960}, 4000, 2000, 639, 349},
      // A high-density display: twice the pixels of the window's units.
      {"HighDensity", {640, 480}, {1280, 960}, 100, 100, 100, 73},
      {"HighDensityBottomRight", {640, 480}, {1280, 960}, 639, 479, 639, 349},
  };
  for (const Case& c : cases) {
    // In a 1280 x 960 window, (201, 401) gives column 201.5 * 640 / 1280 = 100.75 and row 401.5 *
    // 350 / 960 = 146.4, so (100, 146). Positions in the bars or outside the window land on the
    // nearest edge pixel.
    const MouseState s = ScreenPointAt(c.x, c.y, GeometryFor(c.window, c.output));
    EXPECT_EQ(s.x, c.screenX) << c.name;
    EXPECT_EQ(s.y, c.screenY) << c.name;
  }
}

TEST(DosButtons, FollowTheDriversBitOrder) {
  struct Case {
    std::uint32_t sdlMask;
    std::uint16_t buttons;
  };
  // SDL's mask has the middle button in bit 1 and the right one in bit 2; the result has them the
  // other way round. Left and right together are 5 in SDL and 3 here. The extra buttons X1 and X2
  // are dropped.
  const std::vector<Case> cases{
      {0, 0},
      {SDL_BUTTON_LMASK, kLeftButton},
      {SDL_BUTTON_RMASK, kRightButton},
      {SDL_BUTTON_MMASK, kMiddleButton},
      {SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 3},
      {SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK, 7},
      {SDL_BUTTON_X1MASK | SDL_BUTTON_X2MASK, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DosButtons(c.sdlMask), c.buttons) << c.sdlMask;
}

}  // namespace
}  // namespace tarvo
