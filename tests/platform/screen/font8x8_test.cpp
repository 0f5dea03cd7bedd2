/*
 * Checks the shapes in the 8 x 8 font without fixing each glyph's bytes: the helpers count set
 * bits by row and by column, and the tests derive from those counts which glyphs are blank, which
 * way the arrows point and whether line pieces span the cell. Glyphs are indexed by character code
 * and held as eight row bytes.
 */
#include "tarvo/platform/screen/font8x8.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace tarvo {
namespace {

bool IsBlank(const Glyph& glyph) {
  for (std::uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

int InkInRow(const Glyph& glyph, int row) { return std::popcount(glyph[row]); }

// Column 0 is the leftmost pixel and sits in bit 7 of each row byte; column 7 is bit 0.
int InkInColumn(const Glyph& glyph, int column) {
  int ink = 0;
  for (std::uint8_t row : glyph) ink += (row >> (7 - column)) & 1;
  return ink;
}

// The row (or column) with the most ink: an arrow's head.
int WidestRow(const Glyph& glyph) {
  int best = 0;
  // The strict comparison keeps the first of equally inked rows, so a tie resolves towards the
  // top.
  for (int r = 1; r < 8; ++r) best = InkInRow(glyph, r) > InkInRow(glyph, best) ? r : best;
  return best;
}

int WidestColumn(const Glyph& glyph) {
  int best = 0;
  for (int c = 1; c < 8; ++c) best = InkInColumn(glyph, c) > InkInColumn(glyph, best) ? c : best;
  return best;
}

TEST(Font8x8Test, ArrowsPointUpDownRightLeft) {
  const auto& font = Font8x8();
  for (int c = 24; c <= 27; ++c) EXPECT_FALSE(IsBlank(font[c])) << c;
  EXPECT_EQ((std::set<Glyph>{font[24], font[25], font[26], font[27]}).size(), 4u);
  // Rows 0 to 3 are the upper half, so an upward arrow's widest row must be below 4.
  EXPECT_LT(WidestRow(font[24]), 4);
  EXPECT_GE(WidestRow(font[25]), 4);
  EXPECT_GE(WidestColumn(font[26]), 4);
  EXPECT_LT(WidestColumn(font[27]), 4);
}

TEST(Font8x8Test, PrintableAsciiGlyphsAreDistinctAndInked) {
  const auto& font = Font8x8();
  std::set<Glyph> seen;
  for (int c = 33; c <= 126; ++c) {
    EXPECT_FALSE(IsBlank(font[c])) << "character " << c;
    EXPECT_TRUE(seen.insert(font[c]).second) << "character " << c << " repeats an earlier glyph";
  }
}

TEST(Font8x8Test, OnlyNulSpaceAndNoBreakSpaceAreBlank) {
  const auto& font = Font8x8();
  for (int c = 0; c < 256; ++c) {
    const bool blank = c == 0 || c == 32 || c == 255;
    EXPECT_EQ(IsBlank(font[c]), blank) << "character " << c;
  }
}

TEST(Font8x8Test, BlockAndLinePiecesReachTheCellEdges) {
  const auto& font = Font8x8();
  EXPECT_EQ(font[0xDB], Glyph({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  bool fullRow = false;
  for (int r = 0; r < 8; ++r) fullRow = fullRow || font[0xC4][r] == 0xFF;  // ─
  EXPECT_TRUE(fullRow);
  bool fullColumn = false;
  for (int c = 0; c < 8; ++c) fullColumn = fullColumn || InkInColumn(font[0xB3], c) == 8;  // │
  EXPECT_TRUE(fullColumn);
}

}  // namespace
}  // namespace tarvo
