// The frame and text painters, pixel by pixel where the look gives numbers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/named_case.h"
#include "tarvo/core/theme.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/view.h"
#include "views_fixtures.h"

namespace tarvo {
namespace {

using test::ScreenCopy;

// The view's fill colour occurs in none of the expected frame lines, so a yellow pixel can only
// come from the fill and never from a bevel or a band.
constexpr int kBack = kYellow;
// The backdrop colour is used by no frame and no fill here. A probe that still reads magenta
// proves the pixel was not painted, where a check against black could be fooled by a black line.
constexpr int kUntouched = kMagenta;

// One expected pixel. The coordinates are absolute screen positions, not offsets in the view: (22,
// 22) is two pixels in from the corner of a view standing at (20, 20).
struct Probe {
  int x;
  int y;
  int colour;
};

struct FrameCase {
  const char* name;
  std::uint8_t style;
  std::uint8_t transparent;
  // Probes sit on the ends of lines as well as along them, because two lines meet at a corner and
  // the one that keeps it decides its colour. In the raised frame (60, 20) is white, so the top
  // line keeps it although the right line starts just below. The fill is probed at its first and
  // last pixel, which pins its inset.
  std::vector<Probe> probes;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
// Every case paints a view covering (20, 20)-(60, 50) in yellow, with the
// default theme: 3D light 7, 3D shadow 8, window border 1.
class FrameStyleTest : public test::LiveScreenTest, public test::WithCases<FrameCase> {};

TEST_P(FrameStyleTest, PaintsEachLineInItsColour) {
  const FrameCase& c = GetParam();
  Backdrop(kUntouched);
  View view;
  // Both edges are painted, so the right column is 20 + 40 = 60 and the bottom row 20 + 30 = 50.
  // The first pixels outside are therefore 61 and 51, not 60 and 50.
  view.MoveTo(20, 20);
  view.Resize(40, 30);
  view.backColor = kBack;
  view.frameStyle = c.style;
  view.transparent = c.transparent;
  // The fill's reach depends on the style. Bevels and the top and left lines fill (22, 22) to (58,
  // 48), so the two line styles leave part of the view's rim as it was. The bottom edge fills from
  // (20, 20) down to row 48, and a window frame fills its inside from (27, 27) to (53, 43),
  // transparent or not.
  DrawFrame(view);
  for (const Probe& p : c.probes) {
    // A mismatch does not stop the loop, so one run reports every wrong pixel of a case with its
    // position.
    EXPECT_EQ(screen().Pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
  // Nothing outside the view's own rectangle.
  for (const auto& [x, y] : {std::pair{19, 19}, {61, 35}, {40, 51}, {19, 50}, {61, 20}}) {
    EXPECT_EQ(screen().Pixel(x, y), kUntouched) << "at (" << x << ", " << y << ")";
  }
}

// The two-pixel bevel in the order c1..c4 (outer top/left, inner top/left,
// outer bottom/right, inner bottom/right), with the 2-pixel inset fill.
std::vector<Probe> BevelProbes(int c1, int c2, int c3, int c4) {
  // clang-format off
  return {{20, 20, c1}, {60, 20, c1}, {20, 21, c1}, {20, 50, c1},  // c1 lines, corners owned
          {21, 21, c2}, {59, 21, c2}, {21, 22, c2}, {21, 49, c2},  // c2 lines
          {60, 21, c3}, {60, 50, c3}, {21, 50, c3}, {59, 50, c3},  // c3 lines
          {59, 22, c4}, {59, 49, c4}, {22, 49, c4}, {58, 49, c4},  // c4 lines
          {22, 22, kBack}, {58, 48, kBack}, {40, 35, kBack}};
  // clang-format on
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameStyleTest,
    ::testing::Values(
        FrameCase{"None", kFrameNone, 0, {{20, 20, kBack}, {60, 50, kBack}, {40, 35, kBack}}},
        FrameCase{"Raised", kFrameRaised, 0, BevelProbes(kWhite, kLightGrey, kBlack, kDarkGrey)},
        FrameCase{"Sunken", kFrameSunken, 0, BevelProbes(kBlack, kDarkGrey, kWhite, kLightGrey)},
        FrameCase{"Etched",
                  kFrameEtched,
                  0,
                  {{21, 21, kWhite}, {21, 50, kWhite}, {60, 21, kWhite}, {60, 50, kWhite},
                   {20, 20, kDarkGrey}, {59, 20, kDarkGrey}, {20, 49, kDarkGrey}, {59, 49, kDarkGrey},
                   {59, 21, kDarkGrey}, {21, 49, kDarkGrey},
                   {20, 50, kWhite}, {60, 20, kWhite},
                   {22, 22, kBack}, {58, 48, kBack}}},
        FrameCase{"Window",
                  kFrameWindow,
                  0,
                  {{20, 20, kWhite}, {59, 20, kWhite}, {20, 49, kWhite},                 // white
                   {60, 20, kBlack}, {60, 50, kBlack}, {20, 50, kBlack}, {59, 50, kBlack},  // black
                   {59, 21, kDarkGrey}, {59, 49, kDarkGrey}, {21, 49, kDarkGrey}, {58, 49, kDarkGrey},
                   {21, 21, kLightGrey}, {58, 21, kLightGrey}, {21, 22, kLightGrey}, {21, 48, kLightGrey},
                   {22, 22, kBlue}, {24, 24, kBlue}, {58, 22, kBlue}, {56, 46, kBlue}, {22, 48, kBlue},  // band
                   {25, 25, kDarkGrey}, {55, 45, kDarkGrey}, {40, 25, kDarkGrey}, {25, 45, kDarkGrey},
                   {26, 26, kLightGrey}, {54, 44, kLightGrey}, {40, 44, kLightGrey},
                   {27, 27, kBack}, {53, 43, kBack}}},
        // The inner fill of a window frame ignores transparency.
        FrameCase{"TransparentWindow", kFrameWindow, 1, {{22, 22, kBlue}, {27, 27, kBack}, {53, 43, kBack}}},
        FrameCase{"TopLine",
                  kFrameTopLine,
                  0,
                  {{20, 20, kDarkGrey}, {60, 20, kDarkGrey}, {20, 21, kWhite}, {60, 21, kWhite},
                   {20, 22, kUntouched}, {22, 22, kBack}, {58, 48, kBack}, {60, 50, kUntouched}}},
        FrameCase{"LeftLine",
                  kFrameLeftLine,
                  0,
                  {{20, 20, kDarkGrey}, {20, 50, kDarkGrey}, {21, 20, kWhite}, {21, 50, kWhite},
                   {22, 20, kUntouched}, {22, 22, kBack}, {58, 48, kBack}}},
        FrameCase{"BottomEdge",
                  kFrameBottomEdge,
                  0,
                  {{20, 50, kBlack}, {60, 50, kBlack}, {20, 49, kDarkGrey}, {60, 49, kDarkGrey},
                   {20, 20, kBack}, {60, 48, kBack}}},
        FrameCase{"UnknownStyleFillsOnly", 9, 0, {{20, 20, kBack}, {60, 50, kBack}}},
        FrameCase{"TransparentBevelKeepsTheInside",
                  kFrameRaised,
                  1,
                  {{20, 20, kWhite}, {60, 50, kBlack}, {22, 22, kUntouched}, {40, 35, kUntouched}}}),
    test::CaseName());
// clang-format on

// Window frames too small for their parts to lie side by side: the inner
// fill, its corners swapped, reaches out of the view, and the rest lands
// on top in the order the frame is built. Letters: W white, K black,
// l 3D light, s 3D shadow, B window border, y the view's yellow, . untouched.
struct TinyWindowCase {
  const char* name;
  // Width and height are extents, as in the cases above: a width of 1 covers the two columns 20
  // and 21. The inner fill runs from 7 pixels inside one corner to 7 inside the other, so a side
  // under 14 turns it round. With height 4 the fill's rows are 20 + 7 = 27 and 24 - 7 = 17, and
  // rows 17 to 27 are painted, above and below the view.
  std::uint16_t width;
  std::uint16_t height;
  // Screen position of the picture's first character. In FourHigh the picture starts at (19, 16),
  // so the view's own corner is the character in row 4, column 1, and rows 1 to 3 show what
  // spilled out above it.
  int left;  // of the picture; the view stands at (20, 20)
  int top;
  std::vector<std::string> picture;
};

class TinyWindowFrameTest : public test::LiveScreenTest, public test::WithCases<TinyWindowCase> {};

// The picture is compared whole, with its outer ring of dots included, so the test fixes both what
// the layers cover and how far they reach. A change in the order in which the parts are drawn
// shows up here even if the larger frames still look right.
TEST_P(TinyWindowFrameTest, PaintsItsLayeredPicture) {
  const TinyWindowCase& c = GetParam();
  const std::map<char, int> colours{{'W', kWhite}, {'K', kBlack}, {'l', kLightGrey}, {'s', kDarkGrey},
                                    {'B', kBlue},  {'y', kBack},  {'.', kUntouched}};
  Backdrop(kUntouched);
  View view;
  view.MoveTo(20, 20);
  view.Resize(c.width, c.height);
  view.backColor = kBack;
  view.frameStyle = kFrameWindow;
  DrawFrame(view);
  for (std::size_t row = 0; row < c.picture.size(); ++row) {
    for (std::size_t column = 0; column < c.picture[row].size(); ++column) {
      const int x = c.left + static_cast<int>(column);
      const int y = c.top + static_cast<int>(row);
      // Looking up with at() makes a letter that is not in the legend throw, so a typing slip in a
      // picture fails the test instead of being compared with a default colour.
      EXPECT_EQ(screen().Pixel(x, y), colours.at(c.picture[row][column])) << "at (" << x << ", " << y << ")";
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, TinyWindowFrameTest,
    ::testing::Values(
        TinyWindowCase{"FourHigh", 20, 4, 19, 16,
                       {".......................",
                        "........yyyyyyy........",
                        ".......lllllllll.......",
                        "......slsssssssls......",
                        ".WWWWWslWWWWWWWlsWWWWK.",
                        ".WllllslllllllllslllsK.",
                        ".WlBBBslyyyyyyylsBBBsK.",
                        ".WssssslssssssslsssssK.",
                        ".KKKKKslKKKKKKKlsKKKKK.",
                        "......slsssssssls......",
                        ".......lllllllll.......",
                        "........yyyyyyy........",
                        "......................."}},
        TinyWindowCase{"OneWide", 1, 12, 13, 19,
                       {"................",
                        ".......WK.......",
                        "......lll.......",
                        "......BslB......",
                        "......BslB......",
                        "......BslB......",
                        ".yyssssssssssyy.",
                        ".ylllllllllllly.",
                        ".yyssssssssssyy.",
                        "......BslB......",
                        "......BslB......",
                        "......BslB......",
                        "......sssB......",
                        ".......KK.......",
                        "................"}},
        TinyWindowCase{"FiveSquare", 5, 5, 17, 17,
                       {"............",
                        ".yyyyyyyyyy.",
                        ".ylllllllly.",
                        ".ylssssssly.",
                        ".ylslllssly.",
                        ".ylslyyssly.",
                        ".ylslyyssly.",
                        ".ylssssssly.",
                        ".ylssssssly.",
                        ".ylllllllly.",
                        ".yyyyyyyyyy.",
                        "............"}}),
    test::CaseName());
// clang-format on

TEST(BorderWidthTest, FollowsTheStyle) {
  // The width is the room kept free of children, not the count of painted lines: the bottom edge
  // paints two rows yet has width 0. The last two entries match no style and must fall back to 0,
  // just as DrawFrame only fills for such a style.
  const std::vector<std::pair<std::uint8_t, int>> expected{{kFrameNone, 0},
                                                           {kFrameRaised, 2},
                                                           {kFrameSunken, 2},
                                                           {kFrameEtched, 2},
                                                           {kFrameWindow, 6},
                                                           {kFrameTopLine, 2},
                                                           {kFrameLeftLine, 2},
                                                           {kFrameBottomEdge, 0},
                                                           {8, 0},
                                                           {255, 0}};
  for (const auto& [style, width] : expected) {
    View view;
    view.frameStyle = style;
    // The style is a byte type that a stream would print as a character, hence the conversion to
    // int in the message.
    EXPECT_EQ(BorderWidth(view), width) << "style " << int(style);
  }
}

using FrameTest = test::LiveScreenTest;

// Checks the whole outline instead of samples. The view spans 10 to 10 + 92 = 102 across and 10 to
// 10 + 22 = 32 down, and the loops run to both ends inclusive.
TEST_F(FrameTest, RaisedButtonFrameAtTenTen) {
  Backdrop(kUntouched);
  View button;
  button.MoveTo(10, 10);
  button.Resize(92, 22);
  button.frameStyle = kFrameRaised;
  button.backColor = activeTheme.Byte(kButtonColour);
  DrawFrame(button);
  for (int x = 10; x <= 102; ++x) {
    EXPECT_EQ(screen().Pixel(x, 10), kWhite) << x;                     // the top line owns (102, 10)
    EXPECT_EQ(screen().Pixel(x, 32), x == 10 ? kWhite : kBlack) << x;  // the left line owns (10, 32)
  }
  for (int y = 10; y <= 32; ++y) {
    EXPECT_EQ(screen().Pixel(10, y), kWhite) << y;
    // The right line is black except for its topmost pixel, which belongs to the white top line.
    // The loop over x checks the same corner from the other side, so both loops must agree about
    // it.
    EXPECT_EQ(screen().Pixel(102, y), y == 10 ? kWhite : kBlack) << y;
  }
  // The fill starts two pixels in, at (12, 12), and ends at (102 - 2, 32 - 2) = (100, 30). One
  // step further, (101, 31) is already the inner shadow line.
  EXPECT_EQ(screen().Pixel(12, 12), kCyan);
  EXPECT_EQ(screen().Pixel(100, 30), kCyan);
  EXPECT_EQ(screen().Pixel(101, 31), kDarkGrey);
  EXPECT_EQ(screen().Pixel(103, 33), kUntouched);
}

TEST_F(FrameTest, ThemeColoursAreReadWhenPainting) {
  View view;
  view.MoveTo(20, 20);
  view.Resize(40, 30);
  view.frameStyle = kFrameWindow;
  // The theme changes after the view is set up but before it is drawn. A view that copied its
  // colours when it was built or given a style would still show the old ones.
  activeTheme[kLight3dColour] = kLightGreen;
  activeTheme[kShadow3dColour] = kRed;
  activeTheme[kWindowBorderColour] = kGreen;
  DrawFrame(view);
  EXPECT_EQ(screen().Pixel(21, 21), kLightGreen);
  EXPECT_EQ(screen().Pixel(59, 21), kRed);
  // The border band of this frame takes in columns and rows 22 to 24, so (23, 23) lies in its
  // middle and clear of the bevels on either side.
  EXPECT_EQ(screen().Pixel(23, 23), kGreen);
}

TEST_F(FrameTest, HiddenAndTransparentFramelessViewsPaintNothing) {
  Backdrop(kUntouched);
  // The copy of the full screen is taken after the backdrop, so a single stray pixel anywhere
  // breaks the comparison. Both views have the default white background, which would stand out
  // against magenta.
  const auto before = ScreenCopy();
  View hidden;
  hidden.Resize(100, 100);
  hidden.frameStyle = kFrameWindow;
  // Hiding wins over the style: a window frame would otherwise paint even with nothing else set.
  // The second view covers the other way to paint nothing, transparency together with no frame.
  hidden.SetFlag(kHidden);
  DrawFrame(hidden);
  View invisible;
  invisible.Resize(100, 100);
  invisible.transparent = 1;
  DrawFrame(invisible);
  EXPECT_EQ(ScreenCopy(), before);
}

TEST(TextMeasureTest, WidthAndHeight) {
  // Expected sizes follow from 8 pixels per character and 12 per line, with the widest line
  // deciding the width. Over, marker, write has 10 characters, less one marker is 9, and 9 * 8 =
  // 72. Two markers in a row lose only one: 4 - 1 = 3 characters, 24 pixels. The empty text has
  // height 0, while a lone break already measures two lines.
  struct Case {
    std::string text;
    int width;
    int height;
  };
  // clang-format off
  const std::vector<Case> cases{
      {"", 0, 0},
      {"\x7FSave", 32, 12},
      {"Over\x7Fwrite", 72, 12},
      {"IMG\rERR", 24, 24},
      {"AB\r", 16, 24},               // a trailing break measures one more line
      {"\r", 0, 24},
      {"\x7F\x7F" "AB", 24, 12},      // one marker discounted per line
      {"ab\x7F" "c\rlong\x7Fline", 64, 24},
      {"a\rlongest\rmid", 56, 36},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(TextWidth(c.text), c.width) << '"' << c.text << '"';
    EXPECT_EQ(TextHeight(c.text), c.height) << '"' << c.text << '"';
  }
}

TEST(CharacterConstantsTest, HaveTheirPublishedValues) {
  EXPECT_EQ(kArrowUpChar, 24);
  EXPECT_EQ(kArrowDownChar, 25);
  EXPECT_EQ(kArrowRightChar, 26);
  EXPECT_EQ(kArrowLeftChar, 27);
  // The texts in these tests write the break as \r and the marker as \x7F, which are 13 and 127.
  // If either constant moved, those literals would stop meaning a break or a marker.
  EXPECT_EQ(kLineBreakChar, 13);
  EXPECT_EQ(kHotkeyMarker, 127);
}

class DrawTextTest : public test::LiveScreenTest {
 protected:
  // The screen as plain OutTextXY calls leave it: the oracle for glyphs.
  std::vector<std::uint8_t> Reference(const std::vector<std::pair<std::string, int>>& linesAtY, int x, int colour) {
    Backdrop(kUntouched);
    screen().SetColor(colour);
    for (const auto& [line, y] : linesAtY) screen().OutTextXY(x, y, line);
    auto picture = ScreenCopy();
    // Clears the reference glyphs again. Without this the expected picture would already be on the
    // screen and a DrawText that did nothing would pass.
    Backdrop(kUntouched);
    return picture;
  }
};

TEST_F(DrawTextTest, HotkeyLetterIsUnderlinedBelowAnEmptyRow) {
  auto expected = Reference({{"Discard", 50}}, 100, kWhite);
  // The i is the second character, so its cell is 108 to 115; the underline starts one pixel
  // earlier, at 107, and lies 9 rows below the text's top, 50 + 9 = 59. The copy holds one byte
  // per pixel, row after row, hence row * width + x.
  for (int x = 107; x <= 115; ++x) expected[59 * kScreenWidth + x] = kWhite;
  DrawText("D\x7Fiscard", 100, 50, kWhite);
  EXPECT_EQ(ScreenCopy(), expected);
  EXPECT_EQ(screen().Pixel(106, 59), kUntouched);
  EXPECT_EQ(screen().Pixel(116, 59), kUntouched);
  // The text is 7 characters long without its marker and so ends before 100 + 7 * 8 = 156. Row 58
  // must stay empty across all of it, which keeps the underline apart from the glyphs.
  for (int x = 100; x < 156; ++x) EXPECT_EQ(screen().Pixel(x, 58), kUntouched) << x;
}

TEST_F(DrawTextTest, LinesAre12PixelsApart) {
  const auto expected = Reference({{"IMG", 40}, {"ERR", 52}}, 30, kLightRed);
  DrawText("IMG\rERR", 30, 40, kLightRed);
  EXPECT_EQ(ScreenCopy(), expected);
}

TEST_F(DrawTextTest, TrailingBreakDrawsNoEmptyLineAndEmptyLinesStillAdvance) {
  // AB stands at 10, the empty second line takes up 22, and C lands at 10 + 2 * 12 = 34. The final
  // break adds nothing to the picture, although TextHeight does count a line for it.
  const auto expected = Reference({{"AB", 10}, {"C", 34}}, 5, kBlack);
  DrawText("AB\r\rC\r", 5, 10, kBlack);
  EXPECT_EQ(ScreenCopy(), expected);
}

TEST_F(DrawTextTest, OnlyTheFirstMarkerOfALineUnderlines) {
  // clang-format off
  auto expected = Reference({{"AB\x7F" "C", 20}, {"DE", 32}}, 0, kWhite);
  for (int x = 7; x <= 15; ++x) expected[29 * kScreenWidth + x] = kWhite;  // under B
  // The underline would begin at 0 - 1 = -1. Written into the copy by the same formula, that would
  // be the last pixel of row 40, so the comparison also shows that the line is cut at the edge and
  // does not wrap.
  for (int x = 0; x <= 7; ++x) expected[41 * kScreenWidth + x] = kWhite;  // under D; x = -1 is off screen
  // The literals are split because a hex escape takes in every hex digit that follows, and B, C
  // and D are such digits. In the first line the second marker is drawn as an ordinary character
  // and takes a cell of its own; the count starts afresh after the break, so D is underlined too.
  DrawText("A\x7F" "B\x7F" "C\r\x7F" "DE", 0, 20, kWhite);
  // clang-format on
  EXPECT_EQ(ScreenCopy(), expected);
}

TEST_F(DrawTextTest, EmptyTextDrawsNothing) {
  Backdrop(kUntouched);
  const auto before = ScreenCopy();
  DrawText("", 10, 10, kWhite);
  EXPECT_EQ(ScreenCopy(), before);
}

}  // namespace
}  // namespace tarvo
