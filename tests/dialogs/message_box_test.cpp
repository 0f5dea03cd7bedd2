// Message boxes run headless: their size follows the message, each kind's
// icon, the text and the buttons stand where the layout puts them, the
// buttons are as wide as the longer caption, the keys of each form, the
// beep over the empty frame, and the screen put back afterwards.
#include "tarvo/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dialog_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/input.h"
#include "tarvo/core/program.h"
#include "tarvo/core/theme.h"

namespace tarvo::test {
namespace {

const std::string kUnsaved = "This theme contains unsaved changes. Do you\rwant to save before you continue?";

// The program's own question, with its Alt keys.
std::uint8_t AskToSave(std::string_view text) {
  return AskQuestion(text, "\x7FSave", ExtendedKey(kScanAltS), "D\x7Fiscard", ExtendedKey(kScanAltI));
}

struct SizeCase {
  const char* name;
  std::string message;
  bool question;
  int width;
  int height;
};

class MessageBoxSize : public CaseTest<SizeCase> {};

TEST_P(MessageBoxSize, FollowsTheMessageAndPutsTheScreenBack) {
  const SizeCase& c = GetParam();
  HeadlessRun run;
  Corners shown;
  ScreenPixels backdrop;
  run.script().Check([&] { shown = ChangedArea(backdrop); }, "measure the box").Key("\r");
  RunOverBackdrop(run, [&](Application&, const ScreenPixels& before) {
    backdrop = before;
    const std::uint8_t result = c.question ? AskToSave(c.message) : ShowMessage(c.message, kInfoMessage);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ScreenCopy() == before) << "the screen beneath differs after the box closed";
  });
  EXPECT_EQ(shown, CentredWindow(c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(MessageBox, MessageBoxSize,
                         ::testing::Values(SizeCase{"Empty", "", false, 270, 96},
                                           SizeCase{"TwentyFiveCharacters", std::string(25, 'A'), false, 270, 96},
                                           SizeCase{"TwentySixCharacters", std::string(26, 'A'), false, 278, 96},
                                           SizeCase{"ThreeLines", "One\rTwo\rThree", false, 270, 96},
                                           SizeCase{"FourLines", "One\rTwo\rThree\rFour", false, 270, 102},
                                           SizeCase{"UnsavedChangesQuestion", kUnsaved, true, 414, 96}),
                         CaseName());

// A button as the box shows it: its frame and where its caption starts.
struct ButtonLook {
  Corners frame;
  std::string caption;
  int captionX;
  int captionY;
};

struct LayoutCase {
  const char* name;
  std::function<std::uint8_t()> show;
  const char* icon;
  Corners iconFrame;
  std::vector<std::string> lines;
  int textX;
  int textY;
  std::vector<ButtonLook> buttons;
};

class MessageBoxLayout : public CaseTest<LayoutCase> {};

TEST_P(MessageBoxLayout, ShowsItsKindsIconBesideTheTextAndTheButtonsBelow) {
  const LayoutCase& c = GetParam();
  HeadlessRun run;
  InstallIcons(run);
  run.script()
      .Check(
          [&c] {
            EXPECT_TRUE(RaisedAt(c.iconFrame)) << "icon";
            EXPECT_TRUE(IconDrawnAt(c.icon, c.iconFrame.left + 2, c.iconFrame.top + 2));
            const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
              EXPECT_TRUE(TextDrawnAt(c.lines[i], c.textX, c.textY + 12 * static_cast<int>(i), ink)) << "line " << i;
            }
            for (const ButtonLook& button : c.buttons) {
              EXPECT_TRUE(RaisedAt(button.frame)) << button.caption;
              EXPECT_TRUE(TextDrawnAt(button.caption, button.captionX, button.captionY, ink));
            }
          },
          "look at the box")
      .Key("\r");
  RunOverBackdrop(run, [&c](Application&, const ScreenPixels&) { c.show(); });
}

// The 270 x 96 boxes stand at (184, 126), inner area from (190, 132): the
// icon at (7, 7) of it, the text at (52, 7), OK centred on the outer width
// 55 pixels down, a question's buttons 12 apart around the middle.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageBoxLayout,
    ::testing::Values(
        LayoutCase{"Info", [] { return ShowMessage("Done.", kInfoMessage); }, "MSGINFO", {197, 139, 232, 174},
                   {"Done."}, 242, 139, {{{279, 187, 371, 209}, "OK", 317, 194}}},
        LayoutCase{"Warning", [] { return ShowMessage("Done.", kWarningMessage); }, "MSGWARN",
                   {197, 139, 232, 174}, {"Done."}, 242, 139, {{{279, 187, 371, 209}, "OK", 317, 194}}},
        LayoutCase{"Error", [] { return ShowMessage("Done.", kErrorMessage); }, "MSGERROR", {197, 139, 232, 174},
                   {"Done."}, 242, 139, {{{279, 187, 371, 209}, "OK", 317, 194}}},
        // 102 high, at (184, 123): everything 3 pixels higher, OK 3 lower.
        LayoutCase{"FourLines", [] { return ShowMessage("One\rTwo\rThree\rFour", kInfoMessage); }, "MSGINFO",
                   {197, 136, 232, 171}, {"One", "Two", "Three", "Four"}, 242, 136,
                   {{{279, 190, 371, 212}, "OK", 317, 197}}},
        LayoutCase{"Question", [] { return AskQuestion("Sure?", "\x7FYes", "", "\x7FNo", ""); }, "MSGQUEST",
                   {197, 139, 232, 174}, {"Sure?"}, 242, 139,
                   {{{221, 187, 313, 209}, "Yes", 255, 194}, {{325, 187, 417, 209}, "No", 363, 194}}},
        // 414 wide, at (112, 126): the buttons around the same middle.
        LayoutCase{"UnsavedChanges", [] { return AskToSave(kUnsaved); }, "MSGQUEST", {125, 139, 160, 174},
                   {"This theme contains unsaved changes. Do you", "want to save before you continue?"}, 170, 139,
                   {{{221, 187, 313, 209}, "Save", 251, 194}, {{325, 187, 417, 209}, "Discard", 343, 194}}},
        // An 11-letter caption makes both buttons 102 wide.
        LayoutCase{"LongCaption", [] { return AskQuestion("Sure?", "D\x7Fiscard all", "", "\x7FNo", ""); },
                   "MSGQUEST", {197, 139, 232, 174}, {"Sure?"}, 242, 139,
                   {{{211, 187, 313, 209}, "Discard all", 218, 194}, {{325, 187, 427, 209}, "No", 368, 194}}}),
    CaseName());
// clang-format on

// Whether a click at a point closes a box, and with which answer.
struct ClickCase {
  const char* name;
  std::string caption1;
  std::string caption2;
  int x;
  int y;
  bool closes;
  std::uint8_t result;  // when it closes
};

// Runs a box with a click at (c.x, c.y); a box the click leaves open is
// closed by Enter afterwards.
void ExpectClick(const ClickCase& c, const std::function<std::uint8_t()>& show) {
  HeadlessRun run;
  bool openAfterClick = false;
  run.script().Click(c.x, c.y).Check([&] { openAfterClick = true; }, "after the click").Key("\r");
  std::uint8_t result = 255;
  RunOverBackdrop(run, [&](Application&, const ScreenPixels&) { result = show(); });
  EXPECT_EQ(openAfterClick, !c.closes);
  EXPECT_EQ(result, c.closes ? c.result : 1);
}

// The empty plain box is at (184, 126); its inner area begins at
// (190, 132), so the OK button, 92 x 22 at (89, 55), covers
// (279, 187)-(371, 209).
class MessageBoxPlainClick : public CaseTest<ClickCase> {};

TEST_P(MessageBoxPlainClick, OnlyTheOkButtonCloses) {
  ExpectClick(GetParam(), [] { return ShowMessage("", kWarningMessage); });
}

INSTANTIATE_TEST_SUITE_P(MessageBox, MessageBoxPlainClick,
                         ::testing::Values(ClickCase{"TopLeft", "", "", 279, 187, true, 1},
                                           ClickCase{"BottomRight", "", "", 371, 209, true, 1},
                                           ClickCase{"LeftOfIt", "", "", 278, 198, false, 0},
                                           ClickCase{"RightOfIt", "", "", 372, 198, false, 0},
                                           ClickCase{"AboveIt", "", "", 320, 186, false, 0},
                                           ClickCase{"BelowIt", "", "", 320, 210, false, 0},
                                           ClickCase{"WhereTheHiddenSecondWouldBe", "", "", 195, 198, false, 0}),
                         CaseName());

// The question box "Sure?" is 270 wide at (184, 126): the buttons stand
// 12 pixels apart on either side of x = 190 + 129, 22 high from y = 187.
class MessageBoxQuestionClick : public CaseTest<ClickCase> {};

TEST_P(MessageBoxQuestionClick, ButtonsAreAsWideAsTheLongerCaption) {
  const ClickCase& c = GetParam();
  ExpectClick(c, [&c] { return AskQuestion("Sure?", c.caption1, "", c.caption2, ""); });
}

// 92-wide buttons: (221, 187)-(313, 209) and (325, 187)-(417, 209).
// With an 11-letter caption both are 102 wide: (211..313) and (325..427).
INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageBoxQuestionClick,
    ::testing::Values(ClickCase{"FirstLeftEdge", "\x7FYes", "\x7FNo", 221, 198, true, 1},
                      ClickCase{"LeftOfFirst", "\x7FYes", "\x7FNo", 220, 198, false, 0},
                      ClickCase{"FirstRightEdge", "\x7FYes", "\x7FNo", 313, 209, true, 1},
                      ClickCase{"TheGap", "\x7FYes", "\x7FNo", 319, 198, false, 0},
                      ClickCase{"SecondLeftEdge", "\x7FYes", "\x7FNo", 325, 187, true, 0},
                      ClickCase{"SecondRightEdge", "\x7FYes", "\x7FNo", 417, 198, true, 0},
                      ClickCase{"RightOfSecond", "\x7FYes", "\x7FNo", 418, 198, false, 0},
                      ClickCase{"LongFirstWidensFirst", "D\x7Fiscard all", "\x7FNo", 211, 198, true, 1},
                      ClickCase{"LongFirstWidensSecond", "D\x7Fiscard all", "\x7FNo", 427, 198, true, 0},
                      ClickCase{"LongSecondWidensFirst", "\x7FYes", "D\x7Fiscard all", 211, 198, true, 1},
                      ClickCase{"LongSecondWidensSecond", "\x7FYes", "D\x7Fiscard all", 427, 198, true, 0},
                      ClickCase{"LongCaptionEndsAt102", "\x7FYes", "D\x7Fiscard all", 428, 198, false, 0}),
    CaseName());

// A key and whether it closes the box; a box it leaves open is closed
// with Enter afterwards, which answers 1.
struct KeyCase {
  const char* name;
  bool question;
  KeyString key;
  bool closes;
  std::uint8_t result;
};

class MessageBoxKey : public CaseTest<KeyCase> {};

TEST_P(MessageBoxKey, ClosesOnlyOnItsKeys) {
  const KeyCase& c = GetParam();
  HeadlessRun run;
  bool openAfterKey = false;
  run.script().Key(c.key).Check([&] { openAfterKey = true; }, "after the key").Key("\r");
  std::uint8_t result = 255;
  RunOverBackdrop(run, [&](Application&, const ScreenPixels&) {
    result = c.question ? AskToSave(kUnsaved) : ShowMessage("Disk full.", kErrorMessage);
  });
  EXPECT_EQ(openAfterKey, !c.closes);
  EXPECT_EQ(result, c.closes ? c.result : 1);
}

INSTANTIATE_TEST_SUITE_P(MessageBox, MessageBoxKey,
                         ::testing::Values(KeyCase{"PlainEnter", false, "\r", true, 1},
                                           KeyCase{"PlainAltO", false, ExtendedKey(kScanAltO), true, 1},
                                           KeyCase{"PlainEscIgnored", false, "\x1B", false, 0},
                                           KeyCase{"PlainTabIgnored", false, "\t", false, 0},
                                           KeyCase{"PlainLetterOIgnored", false, "o", false, 0},
                                           KeyCase{"QuestionEnter", true, "\r", true, 1},
                                           KeyCase{"QuestionKey1", true, ExtendedKey(kScanAltS), true, 1},
                                           KeyCase{"QuestionEsc", true, "\x1B", true, 0},
                                           KeyCase{"QuestionKey2", true, ExtendedKey(kScanAltI), true, 0},
                                           KeyCase{"QuestionAltOIgnored", true, ExtendedKey(kScanAltO), false, 0},
                                           KeyCase{"QuestionArrowIgnored", true, ExtendedKey(kScanLeft), false, 0}),
                         CaseName());

TEST(MessageBox, TheCallersAltOServesTheQuestionToo) {
  HeadlessRun run;
  run.script().Extended(kScanAltO);
  std::uint8_t result = 255;
  RunOverBackdrop(run, [&](Application&, const ScreenPixels&) {
    // clang-format off
    result = AskQuestion("Sure?", "\x7FOK", ExtendedKey(kScanAltO), "\x7F" "Cancel", ExtendedKey(kScanAltC));
    // clang-format on
  });
  EXPECT_EQ(result, 1);
}

TEST(MessageBox, AnUnknownKindHasAnEmptyIconAndAnUncaptionedButtonThatOnlyEnterFires) {
  HeadlessRun run;
  InstallIcons(run);
  bool openAfterKeys = false;
  run.script()
      .Check(
          [] {
            EXPECT_TRUE(RaisedAt({197, 139, 232, 174})) << "icon";
            EXPECT_TRUE(AreaIs(199, 141, 230, 172, kWhite)) << "no picture in the icon";
            EXPECT_TRUE(RaisedAt({279, 187, 371, 209})) << "the first button";
            EXPECT_TRUE(AreaIs(281, 189, 369, 207, activeTheme.Byte(kButtonColour))) << "no caption";
          },
          "look at the box")
      .Extended(kScanAltO)
      .Key("\x1B")
      .Check([&] { openAfterKeys = true; }, "after Alt+O and Esc")
      .Key("\r");
  std::uint8_t result = 255;
  RunOverBackdrop(
      run, [&](Application&, const ScreenPixels&) { result = ShowMessage("Odd.", static_cast<MessageKind>(4)); });
  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(result, 1);
}

TEST(MessageBox, AQuestionThroughShowMessageShowsNothing) {
  HeadlessRun run;  // an empty script: any wait for input would fail the run
  RunOverBackdrop(run, [](Application&, const ScreenPixels& before) {
    EXPECT_EQ(ShowMessage("Really?", kQuestionMessage), 0);
    EXPECT_TRUE(ScreenCopy() == before);
  });
  EXPECT_TRUE(run.backend().beeps().empty());
}

struct BeepCase {
  const char* name;
  MessageKind kind;
  std::uint32_t hertz;
};

// The headless backend, keeping a copy of the screen as it is each time
// the speaker starts.
class ScreenAtBeep : public HeadlessBackend {
 public:
  void SpeakerOn(std::uint16_t divisor) override {
    screens.push_back(ScreenCopy());
    HeadlessBackend::SpeakerOn(divisor);
  }
  std::vector<ScreenPixels> screens;
};

// Whether nothing but the window's own colour lies inside its frame.
::testing::AssertionResult EmptyInside(const ScreenPixels& screen, const Corners& window) {
  const std::uint8_t back = activeTheme.Byte(kWindowColour);
  for (int y = window.top + 7; y <= window.bottom - 7; ++y) {
    for (int x = window.left + 7; x <= window.right - 7; ++x) {
      const std::uint8_t pixel = screen[static_cast<std::size_t>(y * kScreenWidth + x)];
      if (pixel != back) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int{pixel};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Delay counts 55 ms BIOS ticks, so 25 and 45 ms both sound for one tick.
constexpr std::uint32_t kTickMs = 55;
// The timer's input clock, which the speaker's divisor divides.
constexpr std::uint32_t kTimerHertz = 1193180;

class MessageBoxBeep : public CaseTest<BeepCase> {};

TEST_P(MessageBoxBeep, SoundsOnceOverTheEmptyFrame) {
  const BeepCase& c = GetParam();
  ScreenAtBeep speaker;
  speaker.script().Key("\r");
  TempDir drive;
  ScreenPixels backdrop;
  const int code = RunProgram(speaker, DriveLayout{drive.path(), drive.path(), drive.path() / "THEMEEDIT"}, [&] {
    Application app;
    config.soundOn = 1;
    PaintBackdrop();
    backdrop = ScreenCopy();
    if (c.kind == kQuestionMessage) {
      AskToSave("Done.");
    } else {
      ShowMessage("Done.", c.kind);
    }
  });
  EXPECT_EQ(code, 0);
  const auto& beeps = speaker.beeps();
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].divisor, kTimerHertz / c.hertz);
  EXPECT_GT(beeps[0].durationMs, 0u);
  EXPECT_LE(beeps[0].durationMs, kTickMs);
  // The frame is up, and the icon, text and buttons are not there yet.
  const Corners window = CentredWindow(270, 96);
  EXPECT_EQ(ChangedArea(backdrop, speaker.screens[0]), window);
  EXPECT_TRUE(EmptyInside(speaker.screens[0], window));
}

INSTANTIATE_TEST_SUITE_P(MessageBox, MessageBoxBeep,
                         ::testing::Values(BeepCase{"Info", kInfoMessage, 960},
                                           BeepCase{"Warning", kWarningMessage, 960},
                                           BeepCase{"Question", kQuestionMessage, 960},
                                           BeepCase{"Error", kErrorMessage, 440}),
                         CaseName());

TEST(MessageBox, IsSilentWithSoundOffAndWorksTheSame) {
  HeadlessRun run;
  run.script().Key("\x1B").Key("\r");
  std::uint8_t result = 255;
  RunOverBackdrop(run, [&](Application&, const ScreenPixels& before) {
    config.soundOn = 0;
    result = ShowMessage("Disk full.", kErrorMessage);
    EXPECT_TRUE(ScreenCopy() == before);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(run.backend().beeps().empty());
}

}  // namespace
}  // namespace tarvo::test
