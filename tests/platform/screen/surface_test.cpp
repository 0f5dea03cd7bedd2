/*
 * Checks how the surface draws, clips and copies pixels, mostly by comparing the finished screen
 * with a picture computed independently in the test. Helpers count colours, build expected
 * pictures and paint a position-dependent pattern whose values can be recomputed at any
 * coordinate. The image tests capture an area into a byte buffer, then decode it or put it on
 * another surface, so the buffer layout and both directions of copying are covered. Extreme
 * coordinates and buffers that are too short must leave their target untouched.
 */
#include "tarvo/platform/screen/surface.h"

#include <gtest/gtest.h>

#include "support/named_case.h"
#include "support/screen_copy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/screen/font8x8.h"

namespace tarvo {
namespace {

using test::PixelsOf;

// Counting colour 0 and expecting the full screen size is how several tests below state that
// nothing was drawn.
int CountPixels(const Surface& screen, std::uint8_t colour) {
  int count = 0;
  for (std::uint8_t p : screen.Pixels()) count += p == colour;
  return count;
}

// Both edges belong to the box, matching the corner arguments of Bar and Rectangle. The corners
// must be in order: with left greater than right, Contains is false everywhere.
struct Box {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Every pixel inside the box (both edges included) has `colour`, every
// other pixel `outside`.
void ExpectOnlyBox(const Surface& screen, Box box, std::uint8_t colour, std::uint8_t outside = 0) {
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint8_t expected = box.Contains(x, y) ? colour : outside;
      // The counter rises only on a mismatch and keeps rising after five, so the log stays short
      // while the final check still reports the total.
      if (screen.Pixel(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(screen.Pixel(x, y)) << ", expected "
                      << int(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Fills the screen with a pattern in which neighbouring pixels and rows
// differ, so a shifted or mirrored copy shows.
void PaintPattern(Surface& screen) {
  for (int y = 0; y < kScreenHeight; ++y) {
    // Without the x / 8 term the colours would repeat every 16 pixels, since 16 * 7 is a multiple
    // of 16, and a copy shifted that far would pass. With it, the value 16 pixels further on
    // differs by 2.
    for (int x = 0; x < kScreenWidth; ++x) screen.PutPixel(x, y, (x * 7 + y * 3 + x / 8) & 15);
  }
}

// Must stay the same formula as in PaintPattern: tests use it to tell what a painted pixel was
// without reading the surface under test.
std::uint8_t PatternAt(int x, int y) { return (x * 7 + y * 3 + x / 8) & 15; }

class SurfaceTest : public ::testing::Test {
 protected:
  // The framework builds a new fixture for each test, so this surface starts untouched. Tests that
  // try several drawings in a loop make a fresh one per round instead.
  Surface screen;
};

TEST_F(SurfaceTest, StartsBlack) { EXPECT_EQ(CountPixels(screen, 0), kScreenWidth * kScreenHeight); }

TEST_F(SurfaceTest, BarFillsBothCornerRowsAndColumnsInAnyCornerOrder) {
  const struct {
    int x1, y1, x2, y2;
  } orders[] = {{10, 5, 100, 50}, {100, 50, 10, 5}, {100, 5, 10, 50}, {10, 50, 100, 5}};
  for (const auto& o : orders) {
    SCOPED_TRACE(testing::Message() << "Bar(" << o.x1 << ", " << o.y1 << ", " << o.x2 << ", " << o.y2 << ")");
    Surface fresh;
    // The drawing colour is set to something other than the fill colour, so a bar that used the
    // wrong one would fail.
    fresh.SetColor(kRed);
    fresh.SetFillStyle(kSolidPattern, kGreen);
    fresh.Bar(o.x1, o.y1, o.x2, o.y2);
    ExpectOnlyBox(fresh, {10, 5, 100, 50}, kGreen);
  }
}

// The picture of boxes in `colour` on black, each cut to the screen.
test::ScreenPixels BoxesOnBlack(std::initializer_list<Box> boxes, std::uint8_t colour) {
  test::ScreenPixels picture(kScreenWidth * kScreenHeight, 0);
  for (const Box& box : boxes) {
    for (int y = std::max(box.top, 0); y <= std::min(box.bottom, kScreenHeight - 1); ++y) {
      // Clamping both ends leaves the loop empty for a box wholly beside the screen: a box from x
      // = -1 to -1 becomes a run from 0 to -1.
      for (int x = std::max(box.left, 0); x <= std::min(box.right, kScreenWidth - 1); ++x) {
        picture[y * kScreenWidth + x] = colour;
      }
    }
  }
  return picture;
}

// Where the screen first differs from the picture; empty when it does not.
std::string FirstDifference(const Surface& screen, const test::ScreenPixels& picture) {
  const test::ScreenPixels shown = PixelsOf(screen);
  // The picture is read for as many elements as the screen has, so it must be a full screen in
  // size.
  const auto [at, _] = std::mismatch(shown.begin(), shown.end(), picture.begin());
  if (at == shown.end()) return {};
  const auto i = at - shown.begin();
  // The index runs row by row: at a width of 640, index 1290 is pixel (10, 2).
  return "pixel (" + std::to_string(i % kScreenWidth) + ", " + std::to_string(i / kScreenWidth) + ") is " +
         std::to_string(*at) + ", expected " + std::to_string(picture[i]);
}

// Rows narrower than the screen are written in pieces whose size follows
// the width (a column pixel by pixel, short rows from both ends, long rows
// in blocks lined up with memory), so every width class is filled at both
// edges of the screen, across them and at places that line up differently.
TEST_F(SurfaceTest, BarsOfEveryWidthSetExactlyTheirPixels) {
  constexpr int kWidths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 95, 96, 97, 311, 639};
  for (const int width : kWidths) {
    // The last start puts the bar's right edge on the last column. Wide bars run past that edge
    // from other starts: width 639 from x = 45 would end at 683, and the expected picture is cut
    // in the same way.
    const int lefts[] = {0, 1, 7, 31, 32, 45, kScreenWidth - width};
    for (const int left : lefts) {
      Surface fresh;
      fresh.SetFillStyle(kSolidPattern, kYellow);
      // Starting at row 3 leaves three black rows above the bar where a stray write would show;
      // ending on the last row tests the end of the pixel memory.
      fresh.Bar(left, 3, left + width - 1, kScreenHeight - 1);
      EXPECT_EQ(FirstDifference(fresh, BoxesOnBlack({{left, 3, left + width - 1, kScreenHeight - 1}}, kYellow)), "")
          << "width " << width << " from x = " << left;
    }
    // The cut is the number of columns beyond the edge. When it is at least the width, as with
    // width 5 and cut 40, the whole bar is off the screen and the picture stays black. The two
    // bars use separate rows, so neither can hide a fault in the other.
    for (const int cut : {1, 5, 40}) {
      Surface fresh;
      fresh.SetFillStyle(kSolidPattern, kCyan);
      const Box acrossLeft{-cut, 0, width - 1 - cut, 20};
      const Box acrossRight{kScreenWidth - width + cut, 30, kScreenWidth - 1 + cut, 40};
      fresh.Bar(acrossLeft.left, acrossLeft.top, acrossLeft.right, acrossLeft.bottom);
      fresh.Bar(acrossRight.left, acrossRight.top, acrossRight.right, acrossRight.bottom);
      EXPECT_EQ(FirstDifference(fresh, BoxesOnBlack({acrossLeft, acrossRight}, kCyan)), "")
          << "width " << width << " with " << cut << " off the screen";
    }
  }
}

TEST_F(SurfaceTest, BarOfOneCornerIsOnePixel) {
  screen.SetFillStyle(kSolidPattern, kWhite);
  screen.Bar(7, 9, 7, 9);
  ExpectOnlyBox(screen, {7, 9, 7, 9}, kWhite);
}

TEST_F(SurfaceTest, RectangleDrawsOnlyTheOutlineThroughBothCorners) {
  // A blue background shows that the inside of the rectangle is left as it was, neither filled nor
  // cleared to black.
  screen.SetFillStyle(kSolidPattern, kBlue);
  screen.Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  screen.SetColor(kYellow);
  screen.Rectangle(120, 80, 20, 30);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool onOutline = Box{20, 30, 120, 80}.Contains(x, y) && (x == 20 || x == 120 || y == 30 || y == 80);
      ASSERT_EQ(screen.Pixel(x, y), onOutline ? kYellow : kBlue) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(SurfaceTest, ColoursAboveFifteenUseTheirLowFourBits) {
  // The mask applies when a colour is set as well as when a pixel is written: 0x1C becomes 0x0C
  // and 0xF5 becomes 5.
  screen.SetColor(16 + kCyan);
  EXPECT_EQ(screen.Color(), kCyan);
  screen.PutPixel(3, 4, 0x1C);
  EXPECT_EQ(screen.Pixel(3, 4), 0x0C);
  screen.SetFillStyle(kSolidPattern, 0xF5);
  screen.Bar(0, 0, 0, 0);
  EXPECT_EQ(screen.Pixel(0, 0), 5);
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class LineTest : public test::CaseTest<LineCase> {};

// Both end points, one pixel per step along the longer axis, each within
// half a pixel of the ideal line, nothing else; and the reverse line sets
// the same pixels.
TEST_P(LineTest, SetsOnePixelPerStepFromEndToEnd) {
  const LineCase c = GetParam();
  Surface screen;
  screen.SetColor(kWhite);
  screen.Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(screen.Pixel(c.x1, c.y1), kWhite);
  EXPECT_EQ(screen.Pixel(c.x2, c.y2), kWhite);

  const int dx = c.x2 - c.x1;
  const int dy = c.y2 - c.y1;
  // An exact diagonal counts as running along x; both axes have equally many steps there, so
  // either choice would do.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int steps = std::max(std::abs(dx), std::abs(dy));
  // With exactly one pixel found for each step below, this total leaves no room for stray pixels
  // elsewhere. From x = 10 to 200 there are 190 steps and 191 pixels.
  EXPECT_EQ(CountPixels(screen, kWhite), steps + 1);
  for (int i = 0; i <= steps; ++i) {
    // A single point has no steps, and the guard avoids dividing zero by zero.
    const double t = steps == 0 ? 0.0 : double(i) / steps;
    const int major = alongX ? c.x1 + (dx < 0 ? -i : i) : c.y1 + (dy < 0 ? -i : i);
    const double idealMinor = alongX ? c.y1 + t * dy : c.x1 + t * dx;
    std::vector<int> set;
    // The whole column, or row for a steep line, is searched rather than just the surroundings of
    // the ideal position, so a second pixel far away is found too.
    for (int minor = 0; minor < (alongX ? kScreenHeight : kScreenWidth); ++minor) {
      if ((alongX ? screen.Pixel(major, minor) : screen.Pixel(minor, major)) == kWhite) set.push_back(minor);
    }
    ASSERT_EQ(set.size(), 1u) << "step " << i;
    // For the line from (20, 20) to (27, 23), step 2 has the ideal y 20 + 2 * 3 / 7, about 20.86,
    // so only row 21 is close enough.
    EXPECT_LE(std::abs(set[0] - idealMinor), 0.5) << "step " << i;
  }

  Surface reverse;
  reverse.SetColor(kWhite);
  reverse.Line(c.x2, c.y2, c.x1, c.y1);
  EXPECT_EQ(PixelsOf(reverse), PixelsOf(screen));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{"Horizontal", 10, 20, 200, 20}, LineCase{"HorizontalBackwards", 200, 20, 10, 20},
                      LineCase{"VerticalUpwards", 50, 300, 50, 10}, LineCase{"SinglePoint", 5, 5, 5, 5},
                      LineCase{"Diagonal", 0, 0, 100, 100}, LineCase{"DiagonalBackwards", 100, 0, 0, 100},
                      LineCase{"ShallowSlope", 3, 10, 400, 70}, LineCase{"SteepBackwards", 600, 340, 590, 2},
                      LineCase{"AcrossTheScreen", 0, 349, 639, 0}, LineCase{"ShortShallow", 20, 20, 27, 23}),
    test::CaseName());

TEST_F(SurfaceTest, LineBetweenFarPointsDrawsItsOnScreenPart) {
  screen.SetColor(kWhite);
  // The difference between these coordinates does not fit in an int, so clipping needs wider
  // arithmetic. The visible part is the diagonal from (0, 0) to (349, 349), one pixel per screen
  // row.
  screen.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(CountPixels(screen, kWhite), kScreenHeight);
  for (int i = 0; i < kScreenHeight; ++i) EXPECT_EQ(screen.Pixel(i, i), kWhite) << i;
}

TEST_F(SurfaceTest, DrawingOffTheScreenWritesNothing) {
  // At 8 pixels a character this text is 2400 pixels wide, so advancing from x = INT_MAX would
  // overflow an int, and starting at INT_MIN it still ends far left of the screen.
  const std::string longText(300, 'W');
  const std::vector<std::pair<const char*, std::function<void(Surface&)>>> operations = {
      {"bar above left", [](Surface& s) { s.Bar(-1000, -1000, -1, -1); }},
      {"bar below right", [](Surface& s) { s.Bar(kScreenWidth, kScreenHeight, INT_MAX, INT_MAX); }},
      {"bar at the extremes", [](Surface& s) { s.Bar(INT_MIN, INT_MAX, INT_MAX, kScreenHeight); }},
      {"rectangle around the screen", [](Surface& s) { s.Rectangle(-5, -5, kScreenWidth + 4, kScreenHeight + 4); }},
      {"rectangle at the extremes", [](Surface& s) { s.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
      {"line left of the screen", [](Surface& s) { s.Line(-1, -100, -1, 1000); }},
      {"slanted line missing the screen", [](Surface& s) { s.Line(-100, 400, 800, 351); }},
      {"steep line missing the screen", [](Surface& s) { s.Line(-1, INT_MIN, -5, INT_MAX); }},
      {"pixels",
       [](Surface& s) {
         // These are the first positions beyond each of the four edges, where an off-by-one bound
         // would let a write through.
         s.PutPixel(-1, 0, kWhite);
         s.PutPixel(0, -1, kWhite);
         s.PutPixel(kScreenWidth, 0, kWhite);
         s.PutPixel(0, kScreenHeight, kWhite);
       }},
      {"text above", [](Surface& s) { s.OutTextXY(0, -8, "ABC"); }},
      {"text below", [](Surface& s) { s.OutTextXY(0, kScreenHeight, "ABC"); }},
      {"text left", [](Surface& s) { s.OutTextXY(-24, 0, "ABC"); }},
      {"text right", [&](Surface& s) { s.OutTextXY(kScreenWidth, 100, longText); }},
      {"text at the extremes",
       [&](Surface& s) {
         s.OutTextXY(INT_MAX, INT_MAX, longText);
         s.OutTextXY(INT_MIN, 0, longText);
       }},
  };
  for (const auto& [name, draw] : operations) {
    SCOPED_TRACE(name);
    Surface fresh;
    // Drawing and fill colour are both non-black, so a pixel set through either one lowers the
    // count of zeros.
    fresh.SetColor(kWhite);
    fresh.SetFillStyle(kSolidPattern, kWhite);
    draw(fresh);
    EXPECT_EQ(CountPixels(fresh, 0), kScreenWidth * kScreenHeight);
  }
}

TEST_F(SurfaceTest, DrawingAcrossTheEdgeKeepsTheOnScreenPart) {
  screen.SetFillStyle(kSolidPattern, kRed);
  screen.Bar(-10, -10, 5, 5);
  ExpectOnlyBox(screen, {0, 0, 5, 5}, kRed);

  Surface rectangle;
  rectangle.SetColor(kWhite);
  rectangle.Rectangle(-5, 10, 700, 20);
  for (int x = 0; x < kScreenWidth; ++x) {
    EXPECT_EQ(rectangle.Pixel(x, 10), kWhite);
    EXPECT_EQ(rectangle.Pixel(x, 20), kWhite);
  }
  // The vertical sides at x = -5 and x = 700 must vanish, not move to the nearest edge. A side
  // clamped to column 0 would add the pixels between rows 10 and 20 to this count.
  EXPECT_EQ(CountPixels(rectangle, kWhite), 2 * kScreenWidth);
}

// Where OutTextXY must set pixels: each glyph bit of each character, placed
// pixel by pixel.
test::ScreenPixels ExpectedText(const test::ScreenPixels& background, int x, int y, std::string_view text,
                                std::uint8_t colour) {
  test::ScreenPixels expected = background;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast keeps codes from 0x80 up, such as the block 0xDB, from becoming negative indexes
    // where char is signed.
    const Glyph& glyph = Font8x8()[static_cast<std::uint8_t>(text[i])];
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        const long px = x + 8L * long(i) + c;
        const long py = y + r;
        if ((glyph[r] & (0x80 >> c)) && px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight) {
          expected[py * kScreenWidth + px] = colour;
        }
      }
    }
  }
  return expected;
}

TEST_F(SurfaceTest, TextSetsOnlyGlyphPixelsOverTheBackground) {
  // The places include a first glyph that just fits the bottom right corner (632 + 8 = 640, 342 +
  // 8 = 350) and glyphs cut at each edge. From x = -20 the first two characters are wholly off the
  // screen and the third keeps its right half.
  const struct {
    int x, y;
  } places[] = {{0, 0}, {100, 100}, {632, 342}, {-4, -3}, {636, 100}, {100, 346}, {-20, 50}, {3, 7}};
  for (const auto& place : places) {
    SCOPED_TRACE(testing::Message() << "at (" << place.x << ", " << place.y << ")");
    Surface fresh;
    PaintPattern(fresh);
    const test::ScreenPixels background = PixelsOf(fresh);
    fresh.SetColor(kYellow);
    fresh.OutTextXY(place.x, place.y, "Ag\x18\x1B\xDB");
    EXPECT_EQ(PixelsOf(fresh), ExpectedText(background, place.x, place.y, "Ag\x18\x1B\xDB", kYellow));
  }
}

TEST_F(SurfaceTest, TextDrawnTwiceLooksTheSame) {
  screen.SetFillStyle(kSolidPattern, kBlue);
  screen.Bar(0, 0, 200, 20);
  screen.SetColor(kWhite);
  screen.OutTextXY(10, 5, "Theme Editor");
  const test::ScreenPixels once = PixelsOf(screen);
  screen.OutTextXY(10, 5, "Theme Editor");
  EXPECT_EQ(PixelsOf(screen), once);
  // Without this check, text that drew nothing at all would also look the same twice.
  EXPECT_GT(CountPixels(screen, kWhite), 0);
}

TEST_F(SurfaceTest, ImageSizeFollowsThePlaneFormulaAndIsZeroFrom64K) {
  // The size is 4 header bytes, 4 planes of rounded-up row bytes for each row, and 2 trailing
  // bytes. A width of 9 needs 2 bytes a row: 4 + 4 * 2 + 2 = 14. At 468 x 270 it is 4 + 4 * 59 *
  // 270 + 2 = 63726. A result that does not fit in 16 bits is given as 0, not wrapped around.
  const struct {
    int x1, y1, x2, y2;
    std::uint16_t size;
  } cases[] = {
      {0, 0, 31, 31, 518},      // an icon
      {31, 31, 0, 0, 518},      // corners swapped
      {-10, -10, 21, 21, 518},  // off screen
      {0, 0, 0, 0, 10},         // one pixel: one byte per plane
      {0, 0, 7, 0, 10},
      {0, 0, 8, 0, 14},             // the ninth pixel starts a new byte
      {0, 0, 467, 269, 63726},      // about the largest saved window
      {0, 0, 15, 8190, 65534},      // just under 64 KB
      {0, 0, 15, 8191, 0},          // over it
      {0, 0, 639, 349, 0},          // the whole screen
      {INT_MIN, 0, INT_MAX, 0, 0},  // a side the header cannot hold
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Surface::ImageSize(c.x1, c.y1, c.x2, c.y2), c.size)
        << "ImageSize(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
  }
}

// Into a buffer full of stale bytes, as a reused one would be.
std::vector<std::uint8_t> Capture(const Surface& screen, int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> buffer(Surface::ImageSize(x1, y1, x2, y2), 0xAA);
  screen.GetImage(x1, y1, x2, y2, buffer);
  return buffer;
}

TEST_F(SurfaceTest, GetImageWritesHeaderAndTrailer) {
  PaintPattern(screen);
  const auto buffer = Capture(screen, 10, 20, 46, 39);
  // The area is 37 x 20 pixels, and 37 pixels need 5 bytes per plane and row. The header checked
  // below stores width and height each less one, 36 and 19, with the low byte first.
  ASSERT_EQ(buffer.size(), 4u + 5 * 4 * 20 + 2);
  EXPECT_EQ(buffer[0], 36);
  EXPECT_EQ(buffer[1], 0);
  EXPECT_EQ(buffer[2], 19);
  EXPECT_EQ(buffer[3], 0);
  EXPECT_EQ(buffer[buffer.size() - 2], 0);
  EXPECT_EQ(buffer[buffer.size() - 1], 0);

  const auto wide = Capture(screen, 0, 0, 299, 0);
  EXPECT_EQ(wide[0], 299 & 0xFF);
  EXPECT_EQ(wide[1], 299 >> 8);
}

TEST_F(SurfaceTest, PutImageReplacesPixelsWithAGetImageCopy) {
  PaintPattern(screen);
  const auto buffer = Capture(screen, 10, 20, 46, 39);
  Surface target;
  target.SetFillStyle(kSolidPattern, kWhite);
  target.Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  target.PutImage(200, 100, buffer, kReplacePixels);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = Box{200, 100, 236, 119}.Contains(x, y);
      // Maps a target pixel back to its source: the copy moved from (10, 20) to (200, 100), so x
      // drops by 190 and y by 80.
      ASSERT_EQ(target.Pixel(x, y), inside ? PatternAt(x - 190, y - 80) : std::uint8_t{kWhite})
          << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(SurfaceTest, GetImageReadsOffScreenPixelsAsZero) {
  PaintPattern(screen);
  for (const Box area : {Box{-10, -5, 21, 26}, Box{620, 330, 651, 361}}) {
    SCOPED_TRACE(testing::Message() << "area at (" << area.left << ", " << area.top << ")");
    const auto buffer = Capture(screen, area.left, area.top, area.right, area.bottom);
    ASSERT_EQ(buffer.size(), 518u);
    // Unpacked, the image has one byte per pixel. Since Capture starts from stale bytes, the zeros
    // expected off the screen must really have been written.
    std::vector<std::uint8_t> pixels(32 * 32);
    DecodeImage(buffer, pixels);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const int sx = area.left + x;
        const int sy = area.top + y;
        const bool onScreen = sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight;
        ASSERT_EQ(pixels[y * 32 + x], onScreen ? PatternAt(sx, sy) : 0) << "at (" << sx << ", " << sy << ")";
      }
    }
  }
}

TEST_F(SurfaceTest, PutImageAcrossTheEdgeWritesOnlyOnScreenPixels) {
  PaintPattern(screen);
  const auto buffer = Capture(screen, 100, 100, 131, 131);
  // The last two positions leave a single visible pixel each: at (-31, 349) only the image's top
  // right corner lands on the screen, at (639, -31) only its bottom left one.
  for (const auto& [x, y] : {std::pair{-10, -5}, std::pair{620, 330}, std::pair{-31, 349}, std::pair{639, -31}}) {
    SCOPED_TRACE(testing::Message() << "put at (" << x << ", " << y << ")");
    Surface target;
    target.PutImage(x, y, buffer, kReplacePixels);
    test::ScreenPixels expected(kScreenWidth * kScreenHeight, 0);
    for (int dy = 0; dy < 32; ++dy) {
      for (int dx = 0; dx < 32; ++dx) {
        const int sx = x + dx;
        const int sy = y + dy;
        if (sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight) {
          expected[sy * kScreenWidth + sx] = PatternAt(100 + dx, 100 + dy);
        }
      }
    }
    EXPECT_EQ(PixelsOf(target), expected);
  }
}

TEST_F(SurfaceTest, PutImageFarOffTheScreenWritesNothing) {
  PaintPattern(screen);
  const auto buffer = Capture(screen, 0, 0, 31, 31);
  Surface target;
  // The extremes would overflow if the image's width or height were added as an int. The last two
  // places are the nearest misses: a 32-pixel image at -32 ends at -1, and (640, 350) is just past
  // the bottom right corner.
  for (const auto& [x, y] : {std::pair{INT_MIN, 0}, std::pair{INT_MAX, 0}, std::pair{0, INT_MIN}, std::pair{0, INT_MAX},
                             std::pair{-32, -32}, std::pair{640, 350}}) {
    target.PutImage(x, y, buffer, kReplacePixels);
  }
  EXPECT_EQ(CountPixels(target, 0), kScreenWidth * kScreenHeight);
}

TEST_F(SurfaceTest, PutImageOfATruncatedBufferDrawsNothing) {
  PaintPattern(screen);
  auto buffer = Capture(screen, 0, 0, 31, 31);
  // These are no data, an incomplete header, a header without pixels, and pixel data one byte
  // short: of 518 bytes the last 2 are the trailer, so 515 bytes lack the final plane byte. Even
  // then no partial image may appear.
  for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{4}, buffer.size() - 3}) {
    Surface target;
    target.PutImage(0, 0, std::span(buffer).first(size), kReplacePixels);
    EXPECT_EQ(CountPixels(target, 0), kScreenWidth * kScreenHeight) << size << " bytes";
  }
}

TEST_F(SurfaceTest, GetImageIntoASmallBufferWritesNothing) {
  PaintPattern(screen);
  // One byte less than the 518 needed. The buffer must keep its old content entirely rather than
  // receive as much as fits.
  std::vector<std::uint8_t> buffer(517, 0xAA);
  screen.GetImage(0, 0, 31, 31, buffer);
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(517, 0xAA));
}

TEST_F(SurfaceTest, EveryDrawingCallAdvancesTheRevision) {
  const auto icon = Capture(screen, 0, 0, 31, 31);
  const std::vector<std::pair<const char*, std::function<void(Surface&)>>> calls = {
      {"Bar", [](Surface& s) { s.Bar(0, 0, 5, 5); }},
      {"Bar off screen", [](Surface& s) { s.Bar(-9, -9, -5, -5); }},
      {"Rectangle", [](Surface& s) { s.Rectangle(0, 0, 5, 5); }},
      {"Line", [](Surface& s) { s.Line(0, 0, 5, 9); }},
      {"PutPixel", [](Surface& s) { s.PutPixel(1, 1, kRed); }},
      {"OutTextXY", [](Surface& s) { s.OutTextXY(0, 0, "x"); }},
      {"PutImage", [&](Surface& s) { s.PutImage(0, 0, icon, kReplacePixels); }},
      {"Clear", [](Surface& s) { s.Clear(); }},
  };
  for (const auto& [name, draw] : calls) {
    const std::uint64_t before = screen.Revision();
    draw(screen);
    EXPECT_GT(screen.Revision(), before) << name;
  }

  // Reading an area and choosing a colour leave the picture alone, so the revision must stand
  // still.
  const std::uint64_t before = screen.Revision();
  std::vector<std::uint8_t> copy(518);
  screen.GetImage(0, 0, 31, 31, copy);
  screen.SetColor(kRed);
  EXPECT_EQ(screen.Revision(), before);
}

}  // namespace
}  // namespace tarvo
