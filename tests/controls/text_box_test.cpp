// Text boxes edited through scripted clicks and keys: what typing,
// Backspace, Enter, Esc, extended keys and clicks outside do to the text,
// to the picture and to the handlers.
#include "tarvo/controls/text_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "support/named_case.h"
#include "tarvo/controls/button.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/shortcut.h"

namespace tarvo::test {
namespace {

// The default box of these tests covers (100, 100)-(220, 119): its text
// starts at (105, 106) and has 110 pixels of room.
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kTextX = 105;
constexpr int kTextY = 106;
constexpr int kInsideX = 150;
constexpr int kInsideY = 110;

struct BoxFixture {
  TextBox* box = nullptr;
  int changes = 0;
  int clicks = 0;
};

// The handlers keep a reference to f, so it must outlive the run. A test that needs another
// handler assigns its own after this call, and the matching count in f then stays at 0.
void AddBox(Window& window, BoxFixture& f, std::string_view caption = "") {
  f.box = new TextBox(kLeft, kTop, caption, &window);
  f.box->onChange = [&f](View&) { ++f.changes; };
  f.box->onClick = [&f](View&) { ++f.clicks; };
}

// The caret line after a shown text of n characters.
bool CaretAfter(int characters) {
  // Characters are 8 pixels wide and the caret stands two pixels after the last: 13 of them put it
  // at 105 + 104 + 2 = 211, one pixel wide and ten high.
  const int x = kTextX + 8 * characters + 2;
  return AreaIs(x, kTextY - 1, x, kTextY + 8, kBlack);
}

// What a full repaint of the box paints, to compare the piecemeal painting
// of the editing loop with.
std::vector<std::uint8_t> BoxPixels(const TextBox& box) {
  std::vector<std::uint8_t> pixels;
  const ScreenPoint origin = box.GetOrigin();
  // Starts 15 pixels above the box, where its caption is drawn, so a repaint that differs there is
  // seen too.
  for (int y = origin.y - 15; y <= origin.y + box.height; ++y) {
    for (int x = origin.x; x <= origin.x + box.width; ++x) pixels.push_back(Screen().Pixel(x, y));
  }
  return pixels;
}

void ExpectSameAsFullRepaint(TextBox& box) {
  // Copied before Draw, which paints over the very pixels to be compared. The full repaint stays
  // on the screen afterwards, so later steps go on from it.
  const auto painted = BoxPixels(box);
  box.Draw();
  EXPECT_EQ(painted, BoxPixels(box)) << "the editing loop's painting differs from a full repaint";
}

TEST(TextBox, ShowsThirteenCharactersAndThenTheTail) {
  HeadlessRun run;
  BoxFixture f;
  // The box shows 13 characters because 13 * 8 = 104 is less than its 110 pixels of room; a 14th
  // makes 112. The checks before Enter run while the box is still in its editing loop.
  run.script()
      .Click(kInsideX, kInsideY)
      .Type("ABCDEFGHIJKLM")
      .Check(
          [&] {
            EXPECT_TRUE(f.box->HasFlag(kActive));
            EXPECT_TRUE(TextDrawnAt("ABCDEFGHIJKLM", kTextX, kTextY, kBlack));
            EXPECT_TRUE(CaretAfter(13));
            ExpectSameAsFullRepaint(*f.box);
          },
          "13 characters fit")
      .Type("N")
      .Check(
          [&] {
            EXPECT_TRUE(TextDrawnAt("BCDEFGHIJKLMN", kTextX, kTextY, kBlack));
            EXPECT_TRUE(CaretAfter(13));
          },
          "the 14th shows characters 2 to 14")
      .Key("\b")
      .Check(
          [&] {
            EXPECT_TRUE(TextDrawnAt("ABCDEFGHIJKLM", kTextX, kTextY, kBlack));
            ExpectSameAsFullRepaint(*f.box);
          },
          "back to 13")
      .Key("\b")
      .Check(
          [&] {
            EXPECT_TRUE(TextDrawnAt("ABCDEFGHIJKL", kTextX, kTextY, kBlack));
            EXPECT_TRUE(CaretAfter(12));
            ExpectSameAsFullRepaint(*f.box);
          },
          "Backspace wipes the last character and moves the caret")
      .Key("\r")
      .Check(
          [&] {
            EXPECT_FALSE(f.box->HasFlag(kActive));
            EXPECT_EQ(f.box->text, "ABCDEFGHIJKL");
            // One call for the whole edit, made when it ends, and not one for each key.
            EXPECT_EQ(f.changes, 1);
            EXPECT_EQ(f.clicks, 1);
            // 8 * 12 + 2 = 98 is the column where CaretAfter(12) found the caret.
            EXPECT_TRUE(AreaIs(kTextX + 98, kTextY - 1, kTextX + 98, kTextY + 8, kWhite)) << "caret wiped";
          },
          "Enter ends editing");
  RunWindow(run, [&](Window& window) { AddBox(window, f); });
}

// A host with an on-screen keyboard shows it for exactly the editing loop,
// over the text as it is at each turn.
TEST(TextBox, TheHostSeesTheTextBeingTypedOnlyWhileTheBoxEdits) {
  HeadlessRun run;
  BoxFixture f;
  std::vector<std::optional<std::string>> seenByChangeHandler;
  // No value means that no box is being edited; while one is, the value is the text so far.
  const auto typed = [] { return CurrentPlatform().host().TextEntry(); };
  run.script()
      .Check([&] { EXPECT_EQ(typed(), std::nullopt); }, "before editing")
      .Click(kInsideX, kInsideY)
      .Check([&] { EXPECT_EQ(typed(), "AB"); }, "editing begun over the box's text")
      .Type("C")
      .Key("\b")
      .Key("\b")
      .Check([&] { EXPECT_EQ(typed(), "A"); }, "typed and erased")
      .Key("\r")
      .Check([&] { EXPECT_EQ(typed(), std::nullopt); }, "Enter ends it")
      .Click(kInsideX, kInsideY)
      .Check([&] { EXPECT_EQ(typed(), "A"); }, "editing again")
      .Key("\x1B")
      .Check([&] { EXPECT_EQ(typed(), std::nullopt); }, "Esc ends it");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f);
    f.box->text = "AB";
    // Takes the place of the counter set by AddBox and notes what the host is shown at the moment
    // the change is reported.
    f.box->onChange = [&](View&) { seenByChangeHandler.push_back(typed()); };
  });
  // One entry for two edits: Enter left A where AB had been, while Esc changed nothing. The entry
  // has no value, so text entry was over before onChange ran.
  EXPECT_EQ(seenByChangeHandler, (std::vector<std::optional<std::string>>{std::nullopt}))
      << "the change is reported once editing has ended";
}

TEST(TextBox, PaintsWhileEditingWithTheCursorHiddenAndShowsItBetween) {
  HeadlessRun run;
  BoxFixture f;
  // One entry for each call of onPaint. The editing loop paints the first 13 characters without
  // such a call; the 14th shifts the shown text and brings one.
  std::vector<int> visibleWhilePainting;
  run.script()
      .Click(kInsideX, kInsideY)
      .Type("ABCDEFGHIJKLMN")
      .Check([&] { EXPECT_EQ(mouse.visible, 1); }, "shown while editing")
      .Key("\x1B")
      .Check(
          [&] {
            EXPECT_EQ(mouse.visible, 1);
            // The first paint, editing begun, the 14th character, Esc.
            EXPECT_EQ(visibleWhilePainting, (std::vector<int>{0, 0, 0, 0}));
          },
          "every paint hidden");
  RunWindow(run, [&](Window& window) {
    mouse.Show();  // as the application's run does
    AddBox(window, f);
    f.box->onPaint = [&](View&) { visibleWhilePainting.push_back(mouse.visible); };
  });
}

// The box's width and text with the part of the text that has to show. The room is ten pixels less
// than the width: 110 for 120, 104 for 114.
struct TailCase {
  const char* name;
  std::uint16_t width;
  const char* text;
  const char* shown;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class TextBoxTailTest : public CaseTest<TailCase> {};

// Leading characters go while the text is at least as wide as the room.
TEST_P(TextBoxTailTest, ShowsWhatFitsOfTheEnd) {
  const TailCase& c = GetParam();
  HeadlessRun run;
  BoxFixture f;
  run.script().Check(
      [&] {
        EXPECT_TRUE(TextDrawnAt(c.shown, kTextX, kTextY, kBlack));
        // From the end of the last letter to the inner edge: with 12 characters in a box 114 wide
        // the first free column is 201, and x = 201 to 212 has to be blank.
        EXPECT_TRUE(AreaIs(kTextX + 8 * static_cast<int>(std::string_view(c.shown).size()), kTextY, kLeft + c.width - 2,
                           kTextY + 7, kWhite))
            << "nothing after the shown text";
      },
      "tail shown");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f);
    f.box->width = c.width;
    f.box->text = c.text;
  });
}

INSTANTIATE_TEST_SUITE_P(Widths, TextBoxTailTest,
                         ::testing::Values(TailCase{"ThirteenFitTheDefault", 120, "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
                                           TailCase{"FourteenShowTheirLastThirteen", 120, "ABCDEFGHIJKLMN",
                                                    "BCDEFGHIJKLMN"},
                                           // 104 pixels of room: 13 characters fill it exactly and are too many.
                                           TailCase{"ExactlyTheRoomIsTooWide", 114, "ABCDEFGHIJKLM", "BCDEFGHIJKLM"},
                                           TailCase{"OneLessFits", 114, "ABCDEFGHIJKL", "ABCDEFGHIJKL"}),
                         CaseName());

// One edit from the starting text to the end. The last key of each case has to end the editing, as
// the test expects the box to be inactive afterwards.
struct EditCase {
  const char* name;
  const char* initial;
  std::uint8_t maxLength;
  std::vector<KeyString> keys;  // after the click that starts editing
  const char* text;
  int changes;
};

class TextBoxEditTest : public CaseTest<EditCase> {};

TEST_P(TextBoxEditTest, EndsWithTheRightTextAndHandlers) {
  const EditCase& c = GetParam();
  HeadlessRun run;
  BoxFixture f;
  run.script().Click(kInsideX, kInsideY);
  for (const KeyString& key : c.keys) run.script().Key(key);
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_FALSE(f.box->HasFlag(kActive));
            EXPECT_EQ(f.box->text, c.text);
            EXPECT_EQ(f.changes, c.changes);
            EXPECT_TRUE(TextDrawnAt(c.text, kTextX, kTextY, kBlack));
          },
          "editing over");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f);
    // Assigned and not passed to SetText, which would call onChange and add to changes.
    f.box->text = c.initial;
    f.box->maxLength = c.maxLength;
  });
}

// onChange depends on the text at the start and at the end: typing d and erasing it again gives 0
// calls. A refused key leaves no trace: in BackspaceMakesRoomUnderMaxLength the d is dropped at
// length 3, Backspace then takes the c and x fits, giving abx. Had the d been taken, Backspace
// would remove it, x would be refused and abc would remain.
INSTANTIATE_TEST_SUITE_P(
    Editing, TextBoxEditTest,
    ::testing::Values(EditCase{"TypingAppends", "ab", 255, {"c", "d", "\r"}, "abcd", 1},
                      EditCase{"BackspaceRemovesFromTheEnd", "abc", 255, {"\b", "\r"}, "ab", 1},
                      EditCase{"BackspaceOnEmptyDoesNothing", "", 255, {"\b", "\b", "\r"}, "", 0},
                      EditCase{"EscRestoresAndCallsNoOnChange", "Old", 255, {"x", "y", "\b", "\x1B"}, "Old", 0},
                      EditCase{"EnterWithUnchangedTextCallsNoOnChange", "abc", 255, {"d", "\b", "\r"}, "abc", 0},
                      EditCase{"TypingStopsAtMaxLength", "", 3, {"a", "b", "c", "d", "e", "\r"}, "abc", 1},
                      EditCase{"BackspaceMakesRoomUnderMaxLength", "abc", 3, {"d", "\b", "x", "\r"}, "abx", 1},
                      // Tab, other control characters and code page letters above 126.
                      EditCase{
                          "UntypeableCharactersAreIgnored", "", 255, {"\t", "\x01", "\x7F", "\x82", "a", "\r"}, "a", 1},
                      EditCase{"ExtendedKeyEndsKeepingTheText", "", 255, {"h", "i", ExtendedKey(kScanUp)}, "hi", 1}),
    CaseName());

TEST(TextBox, ExtendedKeyReachesTheShortcutsAfterTheBoxInTheSamePass) {
  HeadlessRun run;
  BoxFixture f;
  int before = 0;
  int after = 0;
  run.script()
      .Click(kInsideX, kInsideY)
      .Type("x")
      .Extended(kScanDown)
      .Check(
          [&] {
            EXPECT_EQ(before, 0);
            EXPECT_EQ(after, 1);
            EXPECT_EQ(f.box->text, "x");
            EXPECT_EQ(f.changes, 1);
          },
          "arrow taken after the box");
  // The order of creation is the point: views get their turn in a pass in the order they were
  // added. The first shortcut's turn is over when the box reads the arrow, and the second one
  // finds the key still there.
  RunWindow(run, [&](Window& window) {
    (new Shortcut(ExtendedKey(kScanDown), &window))->onClick = [&](View&) { ++before; };
    AddBox(window, f);
    (new Shortcut(ExtendedKey(kScanDown), &window))->onClick = [&](View&) { ++after; };
  });
}

TEST(TextBox, ClickOutsideEndsEditingAndTheViewThereTakesTheClick) {
  HeadlessRun run;
  BoxFixture f;
  int buttonClicks = 0;
  // A single click at the button has to do both: end the edit with the text kept and press the
  // button. No second click is sent.
  run.script()
      .Click(kInsideX, kInsideY)
      .Type("hi")
      .Click(320, 110)
      .Check(
          [&] {
            EXPECT_FALSE(f.box->HasFlag(kActive));
            EXPECT_EQ(f.box->text, "hi");
            EXPECT_EQ(f.changes, 1);
            EXPECT_EQ(buttonClicks, 1);
          },
          "button clicked");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f);
    (new Button(300, 100, "Go", &window))->onClick = [&](View&) { ++buttonClicks; };
  });
}

TEST(TextBox, OneOfItsKeysStartsEditingAfterOnClick) {
  HeadlessRun run;
  BoxFixture f;
  std::string textWhenClicked = "unset";
  // No mouse is used: the key given to AddKey first calls onClick and then opens the editing loop,
  // which takes the letters and Enter.
  run.script().Extended(kScanAltN).Type("new").Key("\r").Check(
      [&] {
        EXPECT_EQ(textWhenClicked, "");
        EXPECT_EQ(f.box->text, "new");
        EXPECT_EQ(f.changes, 1);
      },
      "edited from the keyboard");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f);
    f.box->AddKey(ExtendedKey(kScanAltN));
    f.box->onClick = [&](View& sender) { textWhenClicked = static_cast<TextBox&>(sender).text; };
  });
}

TEST(TextBox, DisabledIgnoresClicksAndKeys) {
  HeadlessRun run;
  BoxFixture f;
  // With kEnabled cleared neither the mouse nor the box's own key may start an edit, so the z that
  // follows has nowhere to go.
  run.script()
      .Click(kInsideX, kInsideY)
      .Extended(kScanAltN)
      .Type("z")
      .Check(
          [&] {
            EXPECT_EQ(f.clicks, 0);
            EXPECT_EQ(f.box->text, "");
          },
          "nothing edited");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f);
    f.box->AddKey(ExtendedKey(kScanAltN));
    f.box->ClearFlag(kEnabled);
  });
}

struct CaptionCase {
  const char* name;
  const char* caption;
  const char* shown;
};

class TextBoxCaptionTest : public CaseTest<CaptionCase> {};

TEST_P(TextBoxCaptionTest, DrawsItFifteenPixelsAbove) {
  const CaptionCase& c = GetParam();
  HeadlessRun run;
  BoxFixture f;
  run.script().Check(
      [&] {
        // With no caption there are no letters to find, so the strip from y = 85 to 99 above the
        // box must be plain window colour.
        if (*c.shown == '\0') {
          EXPECT_TRUE(AreaIs(kLeft, kTop - 15, kLeft + 120, kTop - 1, activeTheme.Byte(kWindowColour)));
        } else {
          EXPECT_TRUE(TextDrawnAt(c.shown, kLeft, kTop - 15, activeTheme.Byte(kWindowTextColour)));
        }
      },
      "caption");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f, c.caption);
    f.box->textColor = kRed;  // the caption is in the window's text colour, not the box's
  });
}

INSTANTIATE_TEST_SUITE_P(Captions, TextBoxCaptionTest,
                         ::testing::Values(CaptionCase{"Given", "Theme name", "Theme name"},
                                           CaptionCase{"Empty", "", ""}),
                         CaseName());

TEST(TextBox, SetTextIgnoresMaxLengthAndAlwaysCallsOnChange) {
  HeadlessRun run;
  BoxFixture f;
  run.script().Check(
      [&] {
        // Six characters against a limit of 3, and the same text twice: SetText checks neither, so
        // both calls report and changes is 2.
        f.box->SetText("abcdef");
        f.box->SetText("abcdef");
        EXPECT_EQ(f.box->text, "abcdef");
        EXPECT_EQ(f.changes, 2);
        // SetText leaves the picture to the repaint pass by marking the box, so the text is looked
        // for a turn later.
        EXPECT_TRUE(f.box->HasFlag(kDirty));
      },
      "set the text");
  NextTurn(run.script()).Check([&] { EXPECT_TRUE(TextDrawnAt("abcdef", kTextX, kTextY, kBlack)); }, "shown");
  RunWindow(run, [&](Window& window) {
    AddBox(window, f);
    f.box->maxLength = 3;
  });
}

}  // namespace
}  // namespace tarvo::test
