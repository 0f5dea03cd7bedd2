// What the screen reports as drawn on: the 16 x 16 tiles each drawing
// operation reaches, as few rectangles, and nothing once taken.
#include "tarvo/platform/screen/screen_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/named_case.h"
#include "support/screen_area_text.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/screen/surface.h"

namespace tarvo {
namespace {

// One drawing and the areas it must leave behind. The areas are compared as a vector, so their
// order counts as well: the cases list upper areas before lower ones.
struct DamageCase {
  const char* name;
  std::function<void(Surface&)> draw;
  std::vector<ScreenArea> areas;
};

// Put at (15, 15), this image covers pixels 15 and 16 both ways, so its four pixels fall in four
// different tiles.
const std::vector<std::uint8_t> kImage2x2 = EncodeImage(2, 2, std::vector<std::uint8_t>{1, 2, 3, 4});

// Expected areas are the drawing widened to tile borders, then cut to the screen. A bar over x 20
// to 40 and y 20 to 30 touches tile columns 16 and 32 in tile row 16, hence {16, 16, 32, 16}. The
// last tile row starts at 336 and is only 14 high, because the screen ends at 350.
const DamageCase kCases[] = {
    {"Nothing", [](Surface&) {}, {}},
    {"BarInTwoTiles", [](Surface& s) { s.Bar(20, 20, 40, 30); }, {{16, 16, 32, 16}}},
    {"BarCornersSwapped", [](Surface& s) { s.Bar(40, 30, 20, 20); }, {{16, 16, 32, 16}}},
    {"WholeScreen", [](Surface& s) { s.Bar(0, 0, 639, 349); }, {{0, 0, 640, 350}}},
    {"BeyondTheScreen", [](Surface& s) { s.Bar(-50, -50, 2000, 2000); }, {{0, 0, 640, 350}}},
    {"BottomRightCorner", [](Surface& s) { s.Bar(630, 340, 639, 349); }, {{624, 336, 16, 14}}},
    {"OffTheScreen", [](Surface& s) { s.Bar(-9, -9, -1, -1); }, {}},
    {"TwoApart",
     [](Surface& s) {
       // The second bar starts in the tile at 37 * 16 = 592 across and 18 * 16 = 288 down. The two
       // areas stay separate instead of growing into one box around both.
       s.Bar(0, 0, 5, 5);
       s.Bar(600, 300, 601, 301);
     },
     {{0, 0, 16, 16}, {592, 288, 16, 16}}},
    // A row of three tiles over a column of two more.
    {"LShape",
     [](Surface& s) {
       s.Bar(0, 0, 47, 15);
       s.Bar(0, 16, 15, 47);
     },
     {{0, 0, 48, 16}, {0, 16, 16, 32}}},
    {"TallColumn", [](Surface& s) { s.Line(100, 0, 100, 349); }, {{96, 0, 16, 350}}},
    {"Rectangle", [](Surface& s) { s.Rectangle(10, 10, 20, 20); }, {{0, 0, 32, 32}}},
    {"SlantedLine", [](Surface& s) { s.Line(0, 0, 31, 31); }, {{0, 0, 16, 16}, {16, 16, 16, 16}}},
    {"Pixel", [](Surface& s) { s.PutPixel(33, 17, kRed); }, {{32, 16, 16, 16}}},
    {"PixelOffTheScreen", [](Surface& s) { s.PutPixel(-1, 5, kRed); }, {}},
    {"Text", [](Surface& s) { s.OutTextXY(100, 100, "AB"); }, {{96, 96, 32, 16}}},
    {"TextCutAtTheLeft", [](Surface& s) { s.OutTextXY(-4, 0, "A"); }, {{0, 0, 16, 16}}},
    {"TextBelowTheScreen", [](Surface& s) { s.OutTextXY(0, 350, "A"); }, {}},
    {"Image", [](Surface& s) { s.PutImage(15, 15, kImage2x2, kReplacePixels); }, {{0, 0, 32, 32}}},
    {"Clear", [](Surface& s) { s.Clear(); }, {{0, 0, 640, 350}}},
    {"ReadingAndSettingNothing",
     [](Surface& s) {
       // A 32 x 32 image takes 4 header bytes, 32 rows of 4 planes with 4 bytes each, and 2
       // trailing bytes: 518.
       std::vector<std::uint8_t> buffer(518);
       s.GetImage(0, 0, 31, 31, buffer);
       s.SetColor(kRed);
       s.SetFillStyle(kSolidPattern, kRed);
     },
     {}},
};

class ScreenDamageTest : public test::CaseTest<DamageCase> {};

TEST_P(ScreenDamageTest, DrawingMarksTheTilesItReachesUntilTaken) {
  auto screen = std::make_unique<Surface>();
  // Discards whatever a new surface already reports, so the comparison below sees only what this
  // case draws.
  static_cast<void>(screen->TakeDamage());
  GetParam().draw(*screen);
  EXPECT_EQ(screen->TakeDamage(), GetParam().areas);
  EXPECT_TRUE(screen->TakeDamage().empty());
}

INSTANTIATE_TEST_SUITE_P(Drawing, ScreenDamageTest, test::CasesOf(kCases), test::CaseName());

// Areas are half-open: with x = 16 and w = 32, pixel 47 is inside and pixel 48 is not.
bool Covers(const std::vector<ScreenArea>& areas, int x, int y) {
  for (const ScreenArea& a : areas) {
    if (a.x <= x && x < a.x + a.w && a.y <= y && y < a.y + a.h) return true;
  }
  return false;
}

// Every pixel a drawing changes lies in what is taken afterwards, whatever
// is drawn where, on the screen and beside it.
TEST(ScreenDamage, CoversEveryChangedPixel) {
  auto screen = std::make_unique<Surface>();
  std::mt19937 random(17);
  // Gives -40 to size + 39, so shapes also start or end beside the screen. The cast comes before
  // the subtraction because the generator's result is unsigned and could not go below zero.
  const auto coordinate = [&](int size) { return static_cast<int>(random() % (size + 80)) - 40; };
  std::vector<std::uint8_t> saved(Surface::ImageSize(0, 0, 40, 30));
  // The corners are inclusive, so this 41 x 31 area has the same size as the one the buffer was
  // measured for.
  screen->GetImage(100, 100, 140, 130, saved);
  for (int turn = 0; turn < 400; ++turn) {
    const std::vector<std::uint8_t> before(screen->Pixels().begin(), screen->Pixels().end());
    // Earlier damage has to be dropped before the drawing; otherwise areas left from a previous
    // turn could cover a pixel this turn failed to report.
    static_cast<void>(screen->TakeDamage());
    const int x1 = coordinate(kScreenWidth), y1 = coordinate(kScreenHeight);
    const int x2 = coordinate(kScreenWidth), y2 = coordinate(kScreenHeight);
    // Both colours stay within 1 to 15, so these shapes never draw in black, and they differ from
    // each other on every turn.
    screen->SetColor(1 + turn % 15);
    screen->SetFillStyle(kSolidPattern, 1 + (turn + 7) % 15);
    switch (turn % 7) {
      case 0: screen->Bar(x1, y1, x2, y2); break;
      case 1: screen->Rectangle(x1, y1, x2, y2); break;
      case 2: screen->Line(x1, y1, x2, y2); break;
      case 3: screen->Line(x1, y1, x1, y2); break;
      case 4: screen->PutPixel(x1, y1, turn % 16); break;
      case 5: screen->OutTextXY(x1, y1, "Tiles \x01\xDB"); break;
      case 6: screen->PutImage(x1, y1, saved, kReplacePixels); break;
    }
    const std::vector<ScreenArea> damage = screen->TakeDamage();
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // Only missing damage fails here. Areas larger than needed pass, and the exact extents are
        // left to the table of cases above.
        if (before[y * kScreenWidth + x] != screen->Pixel(x, y) && !Covers(damage, x, y)) {
          FAIL() << "turn " << turn << ": pixel (" << x << ", " << y << ") changed outside the damage";
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
