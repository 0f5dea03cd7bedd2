// Group boxes: the caption cut into the etched top edge and the children
// placed inside it.
#include "tarvo/controls/group_box.h"

#include <gtest/gtest.h>

#include <string>

#include "controls_fixture.h"
#include "support/named_case.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/painters.h"

namespace tarvo::test {
namespace {

struct CaptionCase {
  const char* name;
  std::uint8_t frameStyle;
  int blankLeft;  // where the blanked gap starts
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class GroupBoxCaptionTest : public CaseTest<CaptionCase> {};

// A box at (10, 20) with caption "Button" (48 pixels wide), filled yellow
// so that the blanked gap stands out against the cyan window above it.
TEST_P(GroupBoxCaptionTest, BlanksTheGapAndWritesTheCaption) {
  const CaptionCase& c = GetParam();
  HeadlessRun run;
  run.script().Check(
      [&] {
        const int right = c.blankLeft + 48 + 2;
        EXPECT_TRUE(TextDrawnAt("Button", c.blankLeft + 2, 17, kBlack));
        // The columns of the gap beside the text, over every blanked row.
        EXPECT_TRUE(AreaIs(c.blankLeft, 17, c.blankLeft + 1, 24, kYellow));
        EXPECT_TRUE(AreaIs(right, 17, right, 24, kYellow));
        EXPECT_EQ(Screen().Pixel(right + 1, 17), kCyan) << "the window beyond the gap";
        EXPECT_EQ(Screen().Pixel(c.blankLeft + 20, 16), kCyan) << "the window above the gap";
      },
      "caption");
  RunWindow(run, [&](Window& window) {
    auto* group = new GroupBox(10, 20, &window);
    group->SetCaption("Button");
    group->frameStyle = c.frameStyle;
    group->backColor = kYellow;
  });
}

INSTANTIATE_TEST_SUITE_P(Styles, GroupBoxCaptionTest,
                         ::testing::Values(CaptionCase{"Etched", kFrameEtched, 17},
                                           CaptionCase{"OtherStyleStartsAtTheEdge", kFrameSunken, 10}),
                         CaseName());

TEST(GroupBox, EtchedEdgeOutsideTheCaptionGap) {
  HeadlessRun run;
  run.script().Check(
      [&] {
        EXPECT_EQ(Screen().Pixel(16, 20), kDarkGrey) << "shadow line left of the gap";
        EXPECT_EQ(Screen().Pixel(68, 20), kDarkGrey) << "shadow line right of the gap";
        EXPECT_EQ(Screen().Pixel(68, 21), kWhite);
        EXPECT_EQ(Screen().Pixel(17, 20), kCyan) << "blanked in the window colour";
      },
      "frame");
  RunWindow(run, [&](Window& window) { (new GroupBox(10, 20, &window))->SetCaption("Button"); });
}

TEST(GroupBox, EmptyCaptionLeavesTheTopEdgeWhole) {
  HeadlessRun run;
  run.script().Check(
      [&] {
        EXPECT_TRUE(AreaIs(10, 20, 109, 20, kDarkGrey));
        EXPECT_EQ(Screen().Pixel(110, 20), kWhite);
        EXPECT_TRUE(AreaIs(11, 21, 108, 21, kWhite));
      },
      "frame");
  RunWindow(run, [&](Window& window) { new GroupBox(10, 20, &window); });
}

TEST(GroupBox, ChildrenSitTwoPixelsInsideAndPaintOverIt) {
  HeadlessRun run;
  PlainBox* child = nullptr;
  run.script().Check(
      [&] {
        EXPECT_EQ(child->GetOrigin(), (ScreenPoint{12, 22}));
        EXPECT_EQ(Screen().Pixel(12, 22), kBlack) << "the child's sunken corner";
        EXPECT_TRUE(AreaIs(19, 19, 25, 25, kRed)) << "a child over the caption";
      },
      "children placed");
  RunWindow(run, [&](Window& window) {
    auto* group = new GroupBox(10, 20, &window);
    group->SetCaption("Caption");
    child = new PlainBox(0, 0, group);
    child->Resize(20, 20);
    auto* overCaption = new PlainBox(5, -5, group);
    overCaption->Resize(10, 10);
    overCaption->backColor = kRed;
  });
}

TEST(GroupBox, CaptionIsCutToFifteenCharacters) {
  GroupBox group(0, 0, nullptr);
  group.SetCaption("A caption of twenty");
  EXPECT_EQ(group.caption, "A caption of tw");
  EXPECT_TRUE(group.HasFlag(kDirty));
}

}  // namespace
}  // namespace tarvo::test
