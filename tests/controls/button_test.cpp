// Buttons driven by scripted mouse and keys: the pressed look while held,
// where the caption goes, and which gestures click.
#include "tarvo/controls/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/shortcut.h"

namespace tarvo::test {
namespace {

// The default button of these tests covers (100, 100)-(192, 122).
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kRight = 192;
constexpr int kBottom = 122;

// Raised: white outer top-left, black outer bottom-right; sunken the other
// way round. The word OK sits at (138, 107), one pixel further when pressed,
// its O underlined from a pixel left of the letter to its cell's right edge.
void ExpectLook(bool pressed) {
  const Surface& screen = Screen();
  const int shift = pressed ? 1 : 0;
  EXPECT_EQ(screen.Pixel(kLeft, kTop), pressed ? kBlack : kWhite);
  EXPECT_EQ(screen.Pixel(kLeft, kBottom - 5), pressed ? kBlack : kWhite);
  EXPECT_EQ(screen.Pixel(kRight, kTop + 5), pressed ? kWhite : kBlack);
  EXPECT_EQ(screen.Pixel(kLeft + 5, kBottom), pressed ? kWhite : kBlack);
  EXPECT_EQ(screen.Pixel(kLeft + 1, kTop + 5), pressed ? kDarkGrey : kLightGrey);
  EXPECT_TRUE(TextDrawnAt("OK", 138 + shift, 107 + shift, kBlack));
  EXPECT_TRUE(AreaIs(137 + shift, 116 + shift, 145 + shift, 116 + shift, kBlack)) << "underline";
  EXPECT_TRUE(AreaIs(146 + shift, 116 + shift, 153 + shift, 116 + shift, kCyan)) << "K not underlined";
}

struct ButtonFixture {
  Button* button = nullptr;
  int clicks = 0;
};

// A window with one default "\x7FOK" button at (100, 100) counting clicks.
void RunOkButton(HeadlessRun& run, ButtonFixture& f, const std::function<void(Button&)>& setUp = {}) {
  RunWindow(run, [&](Window& window) {
    f.button = new Button(kLeft, kTop, "\x7FOK", &window);
    f.button->onClick = [&f](View&) { ++f.clicks; };
    if (setUp) setUp(*f.button);
  });
}

TEST(Button, SinksWhileHeldAndClicksOnRelease) {
  HeadlessRun run;
  ButtonFixture f;
  run.script()
      .Check(
          [&] {
            EXPECT_EQ(f.button->width, 92);
            EXPECT_EQ(f.button->height, 22);
            ExpectLook(false);
          },
          "raised at first")
      .Press(120, 110)
      .Check(
          [&] {
            // Runs inside the button's own wait for the release.
            EXPECT_TRUE(f.button->HasFlag(kActive));
            EXPECT_EQ(f.clicks, 0);
            ExpectLook(true);
          },
          "pressed while held")
      .Release()
      .Check(
          [&] {
            EXPECT_EQ(f.clicks, 1);
            EXPECT_FALSE(f.button->HasFlag(kActive));
            ExpectLook(false);
          },
          "raised after the click");
  RunOkButton(run, f);
}

TEST(Button, PaintsPressedWithTheCursorHiddenAndShowsItWhileHeld) {
  HeadlessRun run;
  ButtonFixture f;
  std::vector<int> visibleWhilePainting;
  run.script()
      .Press(120, 110)
      .Move(300, 200)
      .Check([&] { EXPECT_EQ(mouse.visible, 1); }, "shown between the button's paints")
      .Release()
      .Check(
          [&] {
            EXPECT_EQ(mouse.visible, 1);
            // The first paint, then pressed, raised as the cursor left.
            EXPECT_EQ(visibleWhilePainting, (std::vector<int>{0, 0, 0}));
          },
          "every paint hidden");
  RunOkButton(run, f, [&](Button& button) {
    mouse.Show();  // as the application's run does
    button.onPaint = [&](View&) { visibleWhilePainting.push_back(mouse.visible); };
  });
}

TEST(Button, DraggedOffAndReleasedOutsideDoesNotClick) {
  HeadlessRun run;
  ButtonFixture f;
  run.script()
      .Press(120, 110)
      .Move(300, 200)
      .Check([&] { ExpectLook(false); }, "raised again while held outside")
      .Move(150, 115)
      .Check([&] { ExpectLook(true); }, "pressed again on the way back")
      .Move(300, 200)
      .Release()
      .Check(
          [&] {
            EXPECT_EQ(f.clicks, 0);
            EXPECT_FALSE(f.button->HasFlag(kActive));
            ExpectLook(false);
          },
          "no click");
  RunOkButton(run, f);
}

struct GestureCase {
  const char* name;
  std::function<void(Script&)> gesture;
  bool enabled;
  int clicks;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class ButtonGestureTest : public CaseTest<GestureCase> {};

TEST_P(ButtonGestureTest, ClicksOnlyWhenItShould) {
  const GestureCase& c = GetParam();
  HeadlessRun run;
  ButtonFixture f;
  c.gesture(run.script());
  run.script().Release().Check(
      [&] {
        EXPECT_EQ(f.clicks, c.clicks);
        ExpectLook(false);  // a disabled button is drawn all the same
      },
      "after the gesture");
  RunOkButton(run, f, [&](Button& button) {
    button.AddKey("\r");
    button.AddKey(ExtendedKey(kScanAltO));
    if (!c.enabled) button.ClearFlag(kEnabled);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    ::testing::Values(GestureCase{"LeftClick", [](Script& s) { s.Click(120, 110); }, true, 1},
                      // The held state is tested, not a press event.
                      GestureCase{"HeldLeftMovedOnto", [](Script& s) { s.Press(300, 200).Move(120, 110); }, true, 1},
                      GestureCase{"LeftAndRightHeld", [](Script& s) { s.Press(120, 110, kLeftButton | kRightButton); },
                                  true, 0},
                      GestureCase{"RightAlone", [](Script& s) { s.Press(120, 110, kRightButton); }, true, 0},
                      GestureCase{"Enter", [](Script& s) { s.Key("\r"); }, true, 1},
                      GestureCase{"AltO", [](Script& s) { s.Extended(kScanAltO); }, true, 1},
                      GestureCase{"PlainLetterIsNoKey", [](Script& s) { s.Type("o"); }, true, 0},
                      GestureCase{"DisabledLeftClick", [](Script& s) { s.Click(120, 110); }, false, 0},
                      GestureCase{"DisabledEnter", [](Script& s) { s.Key("\r"); }, false, 0}),
    CaseName());

TEST(Button, ACountedClickLeavesTheKeyForTheViewsAfterIt) {
  HeadlessRun run;
  ButtonFixture f;
  int shortcutFired = 0;
  // The key comes in the same turn of the loop as the press.
  run.script()
      .Move(120, 110)
      .Check([] { CurrentPlatform().keyboard().Push("\r"); }, "type Enter")
      .Buttons(kLeftButton)
      .Release()
      .Check(
          [&] {
            EXPECT_EQ(f.clicks, 1);
            EXPECT_EQ(shortcutFired, 1);
          },
          "both fired");
  RunOkButton(run, f, [&](Button& button) {
    button.AddKey("\r");
    (new Shortcut("\r", button.parent))->onClick = [&](View&) { ++shortcutFired; };
  });
}

TEST(Button, ShownPressedByItsOwnerWithoutInput) {
  HeadlessRun run;
  ButtonFixture f;
  run.script().Check([&] { ExpectLook(true); }, "Active set before the first paint");
  RunOkButton(run, f, [](Button& button) { button.SetFlag(kActive); });
}

TEST(Button, SetCaptionShowsAtTheNextRepaint) {
  HeadlessRun run;
  ButtonFixture f;
  run.script().Check(
      [&] {
        f.button->SetCaption("Cancel");
        EXPECT_TRUE(f.button->HasFlag(kDirty));
        EXPECT_FALSE(f.button->parent->HasFlag(kDirty));
        EXPECT_TRUE(TextDrawnAt("OK", 138, 107, kBlack)) << "not painted at once";
      },
      "set the caption");
  NextTurn(run.script()).Check([&] { EXPECT_TRUE(TextDrawnAt("Cancel", 122, 107, kBlack)); }, "repainted");
  RunOkButton(run, f);
}

struct CaptionCase {
  const char* name;
  const char* caption;
  std::uint16_t width;
  std::uint16_t height;
  const char* firstLine;
  int x;
  int y;
};

class ButtonCaptionTest : public CaseTest<CaptionCase> {};

TEST_P(ButtonCaptionTest, CentresByTheLongestLine) {
  const CaptionCase& c = GetParam();
  HeadlessRun run;
  run.script().Check([&] { EXPECT_TRUE(TextDrawnAt(c.firstLine, c.x, c.y, kBlack)); }, "caption placed");
  RunWindow(run, [&](Window& window) {
    auto* button = new Button(kLeft, kTop, c.caption, &window);
    button->width = c.width;
    button->height = c.height;
  });
}

INSTANTIATE_TEST_SUITE_P(Captions, ButtonCaptionTest,
                         ::testing::Values(CaptionCase{"Word", "Cancel", 92, 22, "Cancel", 122, 107},
                                           // 3 characters: 46 - 12 = 34 from the left edge.
                                           CaptionCase{"OddLength", "Yes", 92, 22, "Yes", 134, 107},
                                           // Centred by "Longer", only the first line centred vertically.
                                           CaptionCase{"TwoLines", "Line\rLonger", 92, 40, "Line", 122, 116},
                                           // The file dialog's narrow arrow buttons.
                                           CaptionCase{"ArrowButton", "\x18", 14, 91, "\x18", 103, 141}),
                         CaseName());

}  // namespace
}  // namespace tarvo::test
