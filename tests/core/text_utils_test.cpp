/*
 * Checks the text helpers one at a time by comparing their results with fixed expectations; no
 * screen, drive or application is started. File names and DOS error codes run through tables, so a
 * new case is one more row, and the value streamed after each check tells which row failed. The
 * replacement and upper-case checks pin the edges: an empty marker, the length limit and bytes
 * above 0x7F.
 */
#include "tarvo/core/text_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

// The split is at the first dot: up to eight characters before it and three after it, further dots
// counted among the three. Either part may be empty, so "." passes while the empty name does not.
TEST(IsValidFileName, FollowsTheEightThreeRules) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"", false},
      {"ABCDEFGH", true},
      {"ABCDEFGHI", false},
      {"ABCDEFGH.BIN", true},
      {"ABCDEFGHI.BIN", false},
      {"THEME.BINS", false},
      {"MY THEME", false},
      {"A+B", false},
      {"A\\B", false},
      {"mytheme", true},
      {".BIN", true},
      {".", true},
      {"NAME.", true},
      {"A.B.C", true},      // a second dot fits in the three after the first
      {"AB.C.BIN", false},  // five characters after the first dot
      {"!#$%&'()", true},
      {"-_^~{}@0", true},
      {"A*", false},
      {"A?", false},
      {"A\"", false},
      {"A`", false},
      {"A|", false},
      {std::string("A\x7F"), false},
      {std::string("CAF\x82"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFileName(c.name), c.valid) << '"' << c.name << '"';
}

TEST(ReplaceFirst, ReplacesOnlyTheFirstMarker) {
  EXPECT_EQ(ReplaceFirst("%s while trying to read\r%s", "%s", "File not found"),
            "File not found while trying to read\r%s");
  EXPECT_EQ(ReplaceFirst("no marker here", "%s", "x"), "no marker here");
  EXPECT_EQ(ReplaceFirst("a%sb", "%s", ""), "ab");
  // An empty marker counts as not found, although a plain string search would find it at position
  // 0 and put the x in front.
  EXPECT_EQ(ReplaceFirst("a%sb", "", "x"), "a%sb");
  // The inserted value is not searched again.
  EXPECT_EQ(ReplaceFirst("%s", "%s", "%s%s"), "%s%s");
}

// 260 inserted characters and the tail make 265; the cut falls on the finished string, so the tail
// is lost as well.
TEST(ReplaceFirst, CutsTheResultAt255) {
  const std::string result = ReplaceFirst("%s tail", "%s", std::string(260, 'x'));
  EXPECT_EQ(result, std::string(255, 'x'));
}

TEST(UpperCase, ChangesSmallLettersOnly) {
  EXPECT_EQ(UpperCase("abc XYZ 019 az{`"), "ABC XYZ 019 AZ{`");
  // Bytes above 0x7F must come through untouched, whatever letter a code page shows for them.
  EXPECT_EQ(UpperCase(std::string("\x82\xE1z")), std::string("\x82\xE1Z"));
}

// Codes in the gaps, such as 18 and 151, fall to the template, and -32768 shows that the sign and
// the whole 16-bit range are printed.
TEST(DosErrorText, KnownCodesAndTheUnknownTemplate) {
  const struct {
    std::int16_t code;
    const char* text;
  } cases[] = {
      {1, "Invalid function"},
      {2, "File not found"},
      {3, "Path not found"},
      {4, "Too many open files"},
      {5, "Access denied"},
      {6, "Invalid handle"},
      {12, "Invalid access mode"},
      {15, "Invalid drive number"},
      {16, "Cannot remove current directory"},
      {17, "Cannot rename across drives"},
      {150, "Disk is write protected"},
      {152, "Drive not ready"},
      {162, "Hardware failure"},
      {18, "Unknown error (DOS error code 18)"},
      {-1, "Unknown error (DOS error code -1)"},
      {0, "Unknown error (DOS error code 0)"},
      {151, "Unknown error (DOS error code 151)"},
      {-32768, "Unknown error (DOS error code -32768)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DosErrorText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace tarvo
