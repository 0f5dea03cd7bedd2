/*
 * Tests the conversion between an icon's text form, 32 rows of 32 letters that stand for palette
 * numbers, and an IndexedImage. The accepting tests build or format a text and compare the parsed
 * indices. The refusing test makes one change to a blank icon per case and compares the whole
 * message, since its line and column are what lead a user to the mistake.
 */
#include "tarvo-icon/icon_text.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

std::vector<std::string> BlankRows() { return std::vector<std::string>(32, std::string(32, '.')); }

// Puts end after the last line too, so a test of a missing final newline has to cut it off again.
std::string Join(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

TEST(IconTextTest, LegendGivesEachPaletteNumberItsDocumentedCharacter) {
  std::vector<std::string> rows = BlankRows();
  rows[0] = "@bgcrmy.+BGCRMYW@bgcrmy.+BGCRMYW";
  IndexedImage icon;
  std::string error;
  ASSERT_TRUE(ParseIconText(Join(rows), icon, error)) << error;
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(icon.indices[x], x % 16) << "column " << x;
  EXPECT_EQ(icon.indices[32], 7) << "'.' is light grey";
}

TEST(IconTextTest, FormattedTextParsesBackToTheSamePixels) {
  IndexedImage icon{32, 32, {}};
  // As 7 * 32 is a multiple of 16, i * 7 alone would give 32 equal rows; i / 32 shifts each row by
  // one, so mixed-up rows show. Pixel 32 gets (224 + 1) % 16 = 1 where pixel 0 has 0.
  for (int i = 0; i < 32 * 32; ++i) icon.indices.push_back(static_cast<std::uint8_t>((i * 7 + i / 32) % 16));
  const std::string text = FormatIconText(icon, "SAMPLE");
  EXPECT_TRUE(text.starts_with("# SAMPLE: 32 x 32 icon")) << text;
  IndexedImage parsed;
  std::string error;
  ASSERT_TRUE(ParseIconText(text, parsed, error)) << error;
  EXPECT_EQ(parsed.indices, icon.indices);
}

TEST(IconTextTest, AcceptsCommentsAnywhereCrLfAndAMissingLastNewline) {
  std::vector<std::string> lines = BlankRows();
  lines[4][9] = 'R';
  lines.insert(lines.begin(), "# a header");
  // Index 10 lies behind the header and rows 0 to 8, so the bare # stands between two pixel rows
  // and must not count as one.
  lines.insert(lines.begin() + 10, "#");
  std::string text = Join(lines, "\r\n");
  text.resize(text.size() - 2);
  IndexedImage icon;
  std::string error;
  ASSERT_TRUE(ParseIconText(text, icon, error)) << error;
  EXPECT_EQ(icon.indices[4 * 32 + 9], 12);
}

TEST(IconTextTest, RefusesMalformedTextNamingLineAndColumn) {
  struct Case {
    const char* name;
    void (*change)(std::vector<std::string>& lines);
    const char* message;
  } cases[] = {
      {"31 rows", [](auto& l) { l.pop_back(); }, "line 31: the text ends after 31 rows, an icon has 32"},
      {"33 rows", [](auto& l) { l.push_back(l.back()); }, "line 33: an icon has 32 rows, this is one more"},
      {"short row", [](auto& l) { l[4].pop_back(); }, "line 5, column 32: the row has 31 pixels, an icon row has 32"},
      {"long row", [](auto& l) { l[4] += '.'; }, "line 5, column 33: the row has 33 pixels, an icon row has 32"},
      {"blank line", [](auto& l) { l[0].clear(); }, "line 1, column 1: the row has 0 pixels, an icon row has 32"},
      {"unknown letter", [](auto& l) { l[2][6] = 'x'; },
       "line 3, column 7: unknown character 'x'; the legend is @bgcrmy.+BGCRMYW"},
      {"tab", [](auto& l) { l[2][0] = '\t'; },
       "line 3, column 1: unknown character 0x09; the legend is @bgcrmy.+BGCRMYW"},
      {"unknown before too long", [](auto& l) { l[7] = "." + std::string(40, 'k'); },
       "line 8, column 2: unknown character 'k'; the legend is @bgcrmy.+BGCRMYW"},
      {"comment lines count",
       [](auto& l) {
         l.insert(l.begin(), 2, "# note");
         l[4][31] = 'w';
       },
       "line 5, column 32: unknown character 'w'; the legend is @bgcrmy.+BGCRMYW"},
      {"comment must start the line", [](auto& l) { l[0] = " # note"; },
       "line 1, column 1: unknown character ' '; the legend is @bgcrmy.+BGCRMYW"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = BlankRows();
    c.change(lines);
    IndexedImage icon;
    std::string error;
    EXPECT_FALSE(ParseIconText(Join(lines), icon, error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
    EXPECT_TRUE(icon.indices.empty()) << c.name << ": a refused text leaves the icon alone";
  }
}

}  // namespace
}  // namespace tarvo
