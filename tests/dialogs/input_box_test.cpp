// Input boxes run headless: their size follows the prompt, each child
// stands where the layout puts it, the keys and clicks that close them with
// the text or with nothing, the text box's own editing in between, the
// screen put back afterwards and no input left over for the caller.
#include "tarvo/dialogs/input_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dialog_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {
namespace {

const std::string kFileNamePrompt =
    "Type a name for the theme file below to save it. Type just the name,\r"
    "without path or extension (8 letters max, for example: MYTHEME).";

struct SizeCase {
  const char* name;
  std::string prompt;
  int width;
  int height;
};

class InputBoxSize : public CaseTest<SizeCase> {};

TEST_P(InputBoxSize, FollowsThePromptAndPutsTheScreenBack) {
  const SizeCase& c = GetParam();
  HeadlessRun run;
  InstallIcons(run);
  Corners shown;
  ScreenPixels backdrop;
  run.script().Check([&] { shown = ChangedArea(backdrop); }, "measure the box").Key("\x1B");
  RunOverBackdrop(run, [&](Application&, const ScreenPixels& before) {
    backdrop = before;
    EXPECT_EQ(ShowInputBox(c.prompt, "THEMES", "OLD"), "");
    EXPECT_TRUE(ScreenCopy() == before) << "the screen beneath differs after the box closed";
  });
  EXPECT_EQ(shown, CentredWindow(c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(InputBox, InputBoxSize,
                         ::testing::Values(SizeCase{"EmptyIsAsWideAsTheMinimum", "", kInputBoxMinWidth, 104},
                                           SizeCase{"ThirtyCharacters", std::string(30, 'P'), 316, 116},
                                           SizeCase{"TheFileNamePrompt", kFileNamePrompt, 620, 128}),
                         CaseName());

// Where the children of a box stand on the screen.
struct LayoutCase {
  const char* name;
  std::string prompt;
  std::string initialText;
  Corners window;
  Corners iconFrame;
  int promptX;
  int promptY;
  Corners textBox;  // its caption "Input:" 15 pixels above it
  Corners ok;
  Corners cancel;
};

class InputBoxLayout : public CaseTest<LayoutCase> {};

TEST_P(InputBoxLayout, PutsThePromptBesideTheIconAndTheTextBoxAboveTheButtons) {
  const LayoutCase& c = GetParam();
  HeadlessRun run;
  InstallIcons(run);
  Corners shown;
  ScreenPixels backdrop;
  run.script()
      .Check(
          [&] {
            shown = ChangedArea(backdrop);
            EXPECT_TRUE(RaisedAt(c.iconFrame)) << "icon";
            EXPECT_TRUE(IconDrawnAt("THEMES", c.iconFrame.left + 2, c.iconFrame.top + 2));
            const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
            std::size_t start = 0;
            for (int y = c.promptY; start <= c.prompt.size(); y += 12) {
              const std::size_t end = std::min(c.prompt.find('\r', start), c.prompt.size());
              EXPECT_TRUE(TextDrawnAt(c.prompt.substr(start, end - start), c.promptX, y, ink));
              start = end + 1;
            }
            EXPECT_TRUE(SunkenAt(c.textBox)) << "text box";
            EXPECT_TRUE(TextDrawnAt("Input:", c.textBox.left, c.textBox.top - 15, ink));
            EXPECT_TRUE(TextDrawnAt(c.initialText, c.textBox.left + 5, c.textBox.top + 6,
                                    activeTheme.Byte(kTextboxTextColour)));
            EXPECT_TRUE(RaisedAt(c.ok)) << "OK";
            EXPECT_TRUE(TextDrawnAt("OK", c.ok.left + 38, c.ok.top + 7, ink));
            EXPECT_TRUE(RaisedAt(c.cancel)) << "Cancel";
            EXPECT_TRUE(TextDrawnAt("Cancel", c.cancel.left + 22, c.cancel.top + 7, ink));
          },
          "look at the box")
      .Key("\x1B");
  RunOverBackdrop(run, [&](Application&, const ScreenPixels& before) {
    backdrop = before;
    ShowInputBox(c.prompt, "THEMES", c.initialText);
  });
  EXPECT_EQ(shown, c.window);
}

// The icon at (5, 7) of the inner area, the prompt at (50, 9), the text box
// at (6, H - 69) and W - 24 wide, OK and Cancel 210 and 111 pixels left of
// the right edge and 40 above the bottom.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    InputBox, InputBoxLayout,
    ::testing::Values(
        // 230 x 128, inner area from (210, 116). (With fewer than two lines
        // the caption "Input:" is drawn over the icon's lower part.)
        LayoutCase{"Narrowest", "Your\rname?", "OLD", {204, 110, 434, 238}, {215, 123, 250, 158}, 260, 125,
                   {216, 175, 422, 194}, {230, 204, 322, 226}, {329, 204, 421, 226}},
        // 620 x 128, inner area from (15, 116).
        LayoutCase{"TheFileNamePrompt", kFileNamePrompt, "MYTHEME", {9, 110, 629, 238}, {20, 123, 55, 158}, 65,
                   125, {21, 175, 617, 194}, {425, 204, 517, 226}, {524, 204, 616, 226}}),
    CaseName());
// clang-format on

// A script in two parts with a look in between: whether the box is still
// open there, and what it returns in the end.
struct SessionCase {
  const char* name;
  std::string initialText;
  std::vector<KeyString> before;
  bool openBetween;
  std::vector<KeyString> after;
  std::string result;
};

void AddKeys(Script& script, const std::vector<KeyString>& keys) {
  for (const KeyString& key : keys) script.Key(key);
}

class InputBoxSession : public CaseTest<SessionCase> {};

TEST_P(InputBoxSession, ReturnsTheTextOrNothing) {
  const SessionCase& c = GetParam();
  HeadlessRun run;
  bool openBetween = false;
  AddKeys(run.script(), c.before);
  run.script().Check([&] { openBetween = true; }, "between");
  AddKeys(run.script(), c.after);
  std::string result = "(not returned)";
  RunOverBackdrop(run, [&](Application&, const ScreenPixels& before) {
    result = ShowInputBox("Name?", "THEMES", c.initialText);
    EXPECT_TRUE(ScreenCopy() == before);
  });
  EXPECT_EQ(openBetween, c.openBetween);
  EXPECT_EQ(result, c.result);
}

const KeyString kAltO = ExtendedKey(kScanAltO);
const KeyString kAltC = ExtendedKey(kScanAltC);
const KeyString kAltN = ExtendedKey(kScanAltN);

INSTANTIATE_TEST_SUITE_P(
    InputBox, InputBoxSession,
    ::testing::Values(
        SessionCase{"EnterGivesTheText", "OLD", {"\r"}, false, {}, "OLD"},
        SessionCase{"AltOGivesTheText", "OLD", {kAltO}, false, {}, "OLD"},
        SessionCase{"EscGivesNothing", "OLD", {"\x1B"}, false, {}, ""},
        SessionCase{"AltCGivesNothing", "OLD", {kAltC}, false, {}, ""},
        SessionCase{"OkOnAnEmptyBoxGivesNothing", "", {"\r"}, false, {}, ""},
        SessionCase{
            "TypingWithoutEditingDoesNothing", "OLD", {"x", "y", "\t", ExtendedKey(kScanLeft)}, true, {"\r"}, "OLD"},
        SessionCase{"EnterTwiceAfterTyping", "OLD", {kAltN, "X", "Y", "\r"}, true, {"\r"}, "OLDXY"},
        SessionCase{"EscWhileEditingRestores", "OLD", {kAltN, "X", "Y", "\x1B"}, true, {"\r"}, "OLD"},
        SessionCase{"EscTwiceGivesNothing", "OLD", {kAltN, "X", "Y", "\x1B"}, true, {"\x1B"}, ""},
        SessionCase{"AltOWhileEditingOnlyEndsIt", "OLD", {kAltN, "X", kAltO}, true, {kAltO}, "OLDX"},
        SessionCase{"AltCWhileEditingOnlyEndsIt", "OLD", {kAltN, "X", kAltC}, true, {kAltC}, ""}),
    CaseName());

// The box for "Name?" is 230 x 116 at (204, 116), inner area from
// (210, 122): OK covers (230, 198)-(322, 220), Cancel (329, 198)-(421, 220)
// and the text box (216, 169)-(422, 188).
struct ClickCase {
  const char* name;
  int x;
  int y;
  bool closes;
  std::string result;  // when it closes; else Esc closes it with nothing
};

class InputBoxClick : public CaseTest<ClickCase> {};

TEST_P(InputBoxClick, OnlyTheButtonsClose) {
  const ClickCase& c = GetParam();
  HeadlessRun run;
  bool openAfterClick = false;
  run.script().Click(c.x, c.y).Check([&] { openAfterClick = true; }, "after the click").Key("\x1B");
  std::string result = "(not returned)";
  RunOverBackdrop(run, [&](Application&, const ScreenPixels&) { result = ShowInputBox("Name?", "THEMES", "OLD"); });
  EXPECT_EQ(openAfterClick, !c.closes);
  EXPECT_EQ(result, c.closes ? c.result : "");
}

INSTANTIATE_TEST_SUITE_P(InputBox, InputBoxClick,
                         ::testing::Values(ClickCase{"OkTopLeft", 230, 198, true, "OLD"},
                                           ClickCase{"OkBottomRight", 322, 220, true, "OLD"},
                                           ClickCase{"LeftOfOk", 229, 205, false, ""},
                                           ClickCase{"BetweenTheButtons", 325, 205, false, ""},
                                           ClickCase{"CancelTopLeft", 329, 198, true, ""},
                                           ClickCase{"CancelBottomRight", 421, 220, true, ""},
                                           ClickCase{"RightOfCancel", 422, 205, false, ""}),
                         CaseName());

TEST(InputBox, TheNarrowestBoxStillHasOkSevenPixelsOrMoreInside) {
  static_assert(kInputBoxMinWidth >= 217);
  // 230 x 104 at (204, 122), inner area from (210, 128): OK from (230, 192).
  HeadlessRun run;
  run.script().Click(230, 192);
  std::string result;
  RunOverBackdrop(run, [&](Application&, const ScreenPixels&) { result = ShowInputBox("", "", "A"); });
  EXPECT_EQ(result, "A");
}

TEST(InputBox, PressingOkWhileEditingEndsTheEditAndFiresOkInTheSameClick) {
  HeadlessRun run;
  // A click in the text box starts editing; the press on OK ends it, and
  // OK, still held when the loop reaches it, fires on the release. The
  // button stays down for one more turn, as a hand holds it that long.
  run.script().Click(300, 180).Type("XY").Press(270, 205).Move(270, 205).Release();
  std::string result = "(not returned)";
  RunOverBackdrop(run, [&](Application&, const ScreenPixels&) { result = ShowInputBox("Name?", "THEMES", "OLD"); });
  EXPECT_EQ(result, "OLDXY");
}

TEST(InputBox, LeavesNoKeyOrHeldButtonOfItsCloseToTheCaller) {
  HeadlessRun run;
  // Enter closes the box with the button still held outside it and more
  // keys typed behind Enter.
  run.script().Press(5, 5).Key("\rNAME").Release();
  std::string result;
  bool keyLeft = true;
  int buttonsLeft = -1;
  RunOverBackdrop(run, [&](Application&, const ScreenPixels&) {
    result = ShowInputBox("Name?", "THEMES", "OLD");
    keyLeft = CurrentPlatform().CharWaiting(PumpMode::kPoll);
    buttonsLeft = mouse.buttons;
  });
  EXPECT_EQ(result, "OLD");
  EXPECT_FALSE(keyLeft);
  EXPECT_EQ(buttonsLeft, 0);
}

}  // namespace
}  // namespace tarvo::test
