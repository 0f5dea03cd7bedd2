// Plain boxes: the default look, the owner's marks through onPaint, and
// colour changes that wait for the repaint pass.
#include "tarvo/controls/plain_box.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/painters.h"

namespace tarvo::test {
namespace {

TEST(PlainBox, DefaultIsASunkenBoxInTheTextBoxColour) {
  HeadlessRun run;
  run.script().Check(
      [&] {
        // The frame is dark at the top left and light at the bottom right, which makes the box
        // look sunken. The fill is checked from 52 to 148, two pixels in from each edge.
        EXPECT_EQ(Screen().Pixel(50, 50), kBlack);
        EXPECT_EQ(Screen().Pixel(150, 150), kWhite);
        EXPECT_TRUE(AreaIs(52, 52, 148, 148, activeTheme.Byte(kTextboxColour)));
      },
      "look");
  RunWindow(run, [&](Window& window) { new PlainBox(50, 50, &window); });
}

TEST(PlainBox, TransparentWithoutFrameLeavesItAllToOnPaint) {
  HeadlessRun run;
  run.script().Check(
      [&] {
        EXPECT_EQ(Screen().Pixel(60, 60), kRed);
        // Paints over the owner's mark, so that a single check can require the whole box area to
        // be the window's own colour.
        Screen().PutPixel(60, 60, kCyan);
        EXPECT_TRUE(AreaIs(50, 50, 150, 150, kCyan));
      },
      "only the mark");
  RunWindow(run, [&](Window& window) {
    auto* box = new PlainBox(50, 50, &window);
    box->transparent = 1;
    box->frameStyle = kFrameNone;
    // A colour that must not appear: a transparent box does not fill its area with it.
    box->backColor = kYellow;
    box->onPaint = [](View&) { Screen().PutPixel(60, 60, kRed); };
  });
}

TEST(PlainBox, NewBackColourShowsOnlyAfterTheBoxIsMarked) {
  HeadlessRun run;
  PlainBox* box = nullptr;
  run.script().Check([&] { box->backColor = kRed; }, "change the colour");
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_EQ(Screen().Pixel(100, 100), kWhite) << "not repainted yet";
            // Writing backColor marks nothing, so a whole turn left the old colour on the screen.
            // The flag is what brings the repaint, a turn later.
            box->SetFlag(kDirty);
          },
          "mark it");
  NextTurn(run.script()).Check([&] { EXPECT_EQ(Screen().Pixel(100, 100), kRed); }, "repainted");
  RunWindow(run, [&](Window& window) { box = new PlainBox(50, 50, &window); });
}

TEST(PlainBox, ClickReleasedOverItFiresOnClick) {
  HeadlessRun run;
  int clicks = 0;
  // The second press starts on the box but is let go at (300, 300), outside its 50 to 150, so it
  // must not count.
  run.script().Click(100, 100).Press(100, 100).Move(300, 300).Release();
  NextTurn(run.script()).Check([&] { EXPECT_EQ(clicks, 1); }, "one click, none for the drag off");
  RunWindow(run, [&](Window& window) { (new PlainBox(50, 50, &window))->onClick = [&](View&) { ++clicks; }; });
}

}  // namespace
}  // namespace tarvo::test
