// Labels: where the caption goes for each alignment, and that they paint
// nothing else.
#include "tarvo/controls/label.h"

#include <gtest/gtest.h>

#include <string>

#include "controls_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/theme.h"

namespace tarvo::test {
namespace {

// The caption may hold the marker byte 0x7F, which is neither drawn nor counted in the width, so
// shown repeats the text without it for the pixel check.
struct AlignmentCase {
  const char* name;
  std::int16_t x;
  std::uint16_t width;
  const char* caption;
  std::uint8_t alignment;
  const char* shown;
  // Expected screen column of the first character, not an offset into the label. "Input:" is 6 * 8
  // = 48 pixels wide, so right gives 20 + 100 - 48 = 72 and centred 20 + (100 - 48) / 2 = 46.
  int textX;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class LabelAlignmentTest : public CaseTest<AlignmentCase> {};

TEST_P(LabelAlignmentTest, PlacesTheCaptionWithinTheWidth) {
  const AlignmentCase& c = GetParam();
  HeadlessRun run;
  // The theme colour is looked up when the step runs, once the application exists, not when the
  // step is queued.
  run.script().Check([&] { EXPECT_TRUE(TextDrawnAt(c.shown, c.textX, 30, activeTheme.Byte(kWindowTextColour))); },
                     "caption placed");
  RunWindow(run, [&](Window& window) {
    auto* label = new Label(c.x, 30, c.caption, &window);
    // Set before the modal loop starts, so the first paint already uses both values.
    label->width = c.width;
    label->alignment = c.alignment;
  });
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignmentTest,
                         ::testing::Values(AlignmentCase{"Left", 20, 100, "I\x7Fnput:", kAlignLeft, "Input:", 20},
                                           // Its last column is 119, one inside the right edge column 120.
                                           AlignmentCase{"Right", 20, 100, "I\x7Fnput:", kAlignRight, "Input:", 72},
                                           AlignmentCase{"Centred", 20, 100, "I\x7Fnput:", kAlignCentre, "Input:", 46},
                                           AlignmentCase{"TooLongRightStartsLeftOfTheLabel", 200, 100,
                                                         "A caption far too long", kAlignRight,
                                                         "A caption far too long", 124},
                                           // (101 - 104) / 2 truncates toward zero, to -1.
                                           AlignmentCase{"TooLongCentredTruncatesTowardZero", 200, 101, "Thirteen char",
                                                         kAlignCentre, "Thirteen char", 199}),
                         CaseName());

TEST(Label, PaintsNoBackgroundAndMayDrawBeyondItsBox) {
  HeadlessRun run;
  run.script().Check(
      [&] {
        EXPECT_TRUE(TextDrawnAt("Line one", 20, 30, kYellow));
        // Eight characters fill columns 20 to 83, so 84 is the first column beside them, and row
        // 41 is the last before the second line. A painted background would show red here.
        EXPECT_TRUE(AreaIs(84, 30, 120, 41, kCyan)) << "the window shows beside the caption";
        // 21 characters reach column 187, well past the label's right edge at 120.
        EXPECT_TRUE(TextDrawnAt("Line two, much longer", 20, 42, kYellow)) << "not clipped to 100 x 12";
      },
      "look");
  RunWindow(run, [&](Window& window) {
    auto* label = new Label(20, 30, "Line one\rLine two, much longer", &window);
    label->textColor = kYellow;
    label->backColor = kRed;
  });
}

TEST(Label, EmptyCaptionPaintsNothingButStillCallsOnPaint) {
  HeadlessRun run;
  // Assigned only when RunWindow builds the window, after the step is queued, so the step has to
  // capture the variable by reference.
  Label* label = nullptr;
  int paints = 0;
  run.script().Check(
      [&] {
        EXPECT_EQ(paints, 1);
        EXPECT_FALSE(label->HasFlag(kDirty));
        EXPECT_TRUE(AreaIs(0, 0, 200, 100, kCyan));
      },
      "painted once, invisibly");
  RunWindow(run, [&](Window& window) {
    label = new Label(20, 30, "", &window);
    label->onPaint = [&](View&) { ++paints; };
  });
}

TEST(Label, ClickFiresOnClick) {
  HeadlessRun run;
  int clicks = 0;
  // The point lies 10 columns and 5 rows into the label, on its caption.
  run.script().Click(30, 35).Check([&] { EXPECT_EQ(clicks, 1); }, "clicked");
  RunWindow(run, [&](Window& window) { (new Label(20, 30, "Click me", &window))->onClick = [&](View&) { ++clicks; }; });
}

}  // namespace
}  // namespace tarvo::test
