// Choosing objects and colours in the running editor: which colour word a
// swatch click changes for each object, the marker, Alt+C's wrap, the
// object picker's keys, clicks and highlight, the two text boxes feeding
// the preview, and a colour change repainting only what it must.
#include "editor/colour_selection.h"
#include "tarvo/core/screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dialogs/dialog_fixture.h"
#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "editor/theme_preview.h"
#include "support/named_case.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/views/open_dialog.h"
#include "tarvo/views/window.h"

namespace tarvo::test {
namespace {

using editor::state;
using editor::views;

// The colour word each object of the picker edits, in the picker's order.
constexpr int kWordOfObject[13] = {0, 1, 2, 7, 8, 6, 3, 4, 5, 9, 10, 11, 12};

// The picker's buttons drawn pressed in: the one highlighted.
std::vector<int> HighlightedObjects() {
  std::vector<int> pressed;
  for (int object = 0; object < 13; ++object) {
    // A pressed button's frame starts with a black corner, a raised one's
    // with a white one.
    if (Screen().Pixel(219, 24 + 23 * object) == kBlack) pressed.push_back(object);
  }
  return pressed;
}

Script& ChooseObjectInPicker(Script& script, int object) {
  ClickAt(script, kObjectButton);
  return ClickAt(script, PickerButtonCentre(object));
}

TEST(EditorColours, ASwatchGivesTheCurrentObjectItsColourWord) {
  EditorRun run;
  run.WriteTheme("DEFAULT.BIN", {DistinctColours(), "", ""});
  Script& script = run.script();
  for (int object = 0; object < 13; ++object) {
    const int colour = (object * 5 + 3) % 16;
    ChooseObjectInPicker(script, object);
    ClickAt(script, SwatchCentre(colour));
    script.Check(
        [object, colour] {
          ThemeColors expected = DistinctColours();
          for (int earlier = 0; earlier <= object; ++earlier) {
            expected[kWordOfObject[earlier]] = static_cast<std::uint16_t>((earlier * 5 + 3) % 16);
          }
          EXPECT_EQ(state.workingColours, expected) << "object " << object;
          EXPECT_EQ(views.objectButton->caption, std::string(editor::ObjectNames[static_cast<std::size_t>(object)]));
          EXPECT_EQ(MarkedSwatches(), std::vector<int>{colour});
          EXPECT_TRUE(state.modified);
          EXPECT_EQ(views.preview->editedColours, expected);
          // Editing never touches the colours the program paints itself in.
          EXPECT_EQ(activeTheme, DistinctColours());
        },
        "after object " + std::to_string(object));
  }
  script.Extended(kScanAltX).Key("\x1B");
  run.RunEditor();
}

TEST(EditorColours, ChoosingAnObjectMovesTheMarkerToItsColourAndChangesNothing) {
  EditorRun run;
  Script& script = run.script();
  // Window border is word 7, blue (1) in the built-in theme.
  ChooseObjectInPicker(script, 3);
  script.Check(
      [] {
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{1});
        EXPECT_EQ(views.objectButton->caption, "Window border");
        EXPECT_EQ(state.objectIndex, 3);
        EXPECT_FALSE(state.modified);
        EXPECT_FALSE(views.preview->hasColours);
      },
      "Window border chosen");
  ClickAt(script, SwatchCentre(4));
  script.Check(
      [] {
        EXPECT_EQ(state.workingColours[7], 4);
        EXPECT_EQ(state.workingColours[3], kDefaultTheme[3]);
      },
      "swatch 4 went to word 7");
  // Cancelling the picker keeps the object and marks nothing either.
  ClickAt(script, kObjectButton);
  script.Key("\x1B").Check(
      [] {
        EXPECT_EQ(state.objectIndex, 3);
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{4});
      },
      "picker cancelled");
  script.Extended(kScanAltX).Key("\x1B");
  run.RunEditor();
}

TEST(EditorColours, AltCStepsThroughTheColoursAndWrapsAfterFifteen) {
  EditorRun run;
  Script& script = run.script();
  // Desktop starts at 9 (light blue).
  script.Extended(kScanAltC).Check(
      [] {
        EXPECT_EQ(state.colourIndex, 10);
        EXPECT_EQ(state.workingColours[kDesktopColour], 10);
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{10});
        EXPECT_TRUE(state.modified);
      },
      "9 to 10");
  ClickAt(script, SwatchCentre(15));
  script.Extended(kScanAltC).Check(
      [] {
        EXPECT_EQ(state.colourIndex, 0);
        EXPECT_EQ(state.workingColours[kDesktopColour], 0);
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{0});
      },
      "15 to 0");
  script.Extended(kScanAltX).Key("\x1B");
  run.RunEditor();
}

TEST(EditorColours, ClickingTheMarkedSwatchStillCountsAsAnEdit) {
  EditorRun run;
  Script& script = run.script();
  ClickAt(script, SwatchCentre(9));
  script.Check(
      [] {
        EXPECT_EQ(state.workingColours, kDefaultTheme);
        EXPECT_TRUE(state.modified);
        EXPECT_TRUE(views.preview->hasColours);
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{9});
      },
      "same colour, modified");
  script.Extended(kScanAltX).Key("\x1B");
  run.RunEditor();
}

TEST(EditorObjectPicker, OpensCentredOverTheWindowAndPutsItBack) {
  EditorRun run;
  Script& script = run.script();
  ScreenPixels before;
  Corners shown;
  script.Check([&] { before = ScreenCopy(); }, "before");
  script.Extended(kScanAltB).Check(
      [&] {
        shown = ChangedArea(before);
        EXPECT_EQ(HighlightedObjects(), std::vector<int>{0});
        const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
        for (int object = 0; object < 13; ++object) {
          const std::string name(editor::ObjectNames[static_cast<std::size_t>(object)]);
          // Captions are centred on the 200-wide buttons, 7 below their top,
          // a pixel further right and down on the pressed one.
          const int shift = object == 0 ? 1 : 0;
          const int x = 219 + 100 - 4 * static_cast<int>(name.size()) + shift;
          EXPECT_TRUE(TextDrawnAt(name, x, 24 + 23 * object + 7 + shift, ink)) << name;
        }
      },
      "the picker");
  script.Key("\x1B").Check([&] { EXPECT_TRUE(ScreenCopy() == before) << "the window beneath differs"; }, "closed");
  script.Extended(kScanAltX);
  run.RunEditor();
  EXPECT_EQ(shown, (Corners{207, 12, 431, 336}));
}

TEST(EditorObjectPicker, AQuitFromInsideLeavesNothingOpen) {
  EditorRun run;
  run.script().Extended(kScanAltB).Check(
      [] {
        EXPECT_EQ(OpenDialogs(), std::vector<std::string_view>{"object picker"});
        views.application->Quit();
      },
      "quit from the picker");
  run.RunEditor();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string_view>{});
}

struct PickerCase {
  const char* name;
  std::vector<KeyString> keys;   // after the picker opened on Desktop
  int clicked;                   // a button clicked last, -1 for none
  std::vector<int> highlighted;  // before the closing key or click
  int chosen;
};

class EditorObjectPickerKeys : public CaseTest<PickerCase> {};

TEST_P(EditorObjectPickerKeys, MoveTheHighlightAndChoose) {
  const PickerCase& c = GetParam();
  EditorRun run;
  Script& script = run.script();
  ClickAt(script, kObjectButton);
  for (const KeyString& key : c.keys) {
    if (key == "\r" || key == "\x1B")
      script.Check([&] { EXPECT_EQ(HighlightedObjects(), c.highlighted); }, "highlight");
    script.Key(key);
  }
  if (c.clicked >= 0) {
    script.Check([&] { EXPECT_EQ(HighlightedObjects(), c.highlighted); }, "highlight");
    ClickAt(script, PickerButtonCentre(c.clicked));
  }
  script.Check(
      [&] {
        EXPECT_EQ(state.objectIndex, c.chosen);
        EXPECT_EQ(views.objectButton->caption, std::string(editor::ObjectNames[static_cast<std::size_t>(c.chosen)]));
        EXPECT_FALSE(state.modified);
      },
      "chosen");
  script.Extended(kScanAltX);
  run.RunEditor();
}

const KeyString kUp = ExtendedKey(72);
const KeyString kDown = ExtendedKey(80);

INSTANTIATE_TEST_SUITE_P(
    Picker, EditorObjectPickerKeys,
    ::testing::Values(
        PickerCase{"UpOnDesktopWrapsToSelectionText", {kUp, "\r"}, -1, {12}, 12},
        PickerCase{"DownOnSelectionTextWrapsToDesktop", {kUp, kDown, "\r"}, -1, {0}, 0},
        PickerCase{"DownTwiceThenEnter", {kDown, kDown, "\r"}, -1, {2}, 2},
        PickerCase{"EscAfterArrowsKeepsTheObject", {kDown, kDown, kDown, "\x1B"}, -1, {3}, 0},
        PickerCase{"AClickWinsOverTheHighlight", {kDown, kDown}, 9, {2}, 9},
        // Opened again (Alt+B) it highlights the object chosen, not the first.
        PickerCase{"ReopenedItHighlightsTheCurrentObject", {kDown, kDown, "\r", ExtendedKey(48), "\x1B"}, -1, {2}, 2}),
    CaseName());

TEST(EditorThemeTexts, LeavingABoxWithAChangedTextFeedsThePreview) {
  EditorRun run;
  Script& script = run.script();
  // Esc restores the text: nothing changed.
  ClickAt(script, kNameBox);
  script.Type("Lost").Key("\x1B").Check(
      [] {
        EXPECT_EQ(views.nameBox->text, "");
        EXPECT_FALSE(state.modified);
      },
      "Esc");
  // Enter with the text as it was: nothing changed either.
  script.Extended(kScanAltM).Key("\r").Check([] { EXPECT_FALSE(state.modified); }, "Enter, unchanged");
  script.Extended(kScanAltM).Type("Blue").Key("\r").Check(
      [] {
        EXPECT_TRUE(state.modified);
        EXPECT_EQ(views.preview->text->caption, "Blue\r");
      },
      "name typed");
  script.Extended(kScanAltU).Type("Ann").Key("\r").Check(
      [] {
        EXPECT_EQ(views.preview->text->caption, "Blue\rAnn");
        // The preview's small window text: 26 + 6 + 50, 54 + 6 + 13.
        EXPECT_TRUE(TextDrawnAt("Blue", 82, 73, activeTheme.Byte(kWindowTextColour)));
        EXPECT_TRUE(TextDrawnAt("Ann", 82, 85, activeTheme.Byte(kWindowTextColour)));
      },
      "author typed");
  // No more than 20 characters go in.
  script.Extended(kScanAltU)
      .Type(" Example-Writer-Long")
      .Key("\r")
      .Check([] { EXPECT_EQ(views.authorBox->text, "Ann Example-Writer-L"); }, "20 at most");
  script.Extended(kScanAltX).Key("\x1B");
  run.RunEditor();
}

// Counts the paints of every view of the main window and of its bar.
class PaintCounter {
 public:
  void Watch(View& view) {
    EventHandler original = view.onPaint;
    int& count = counts_[&view];
    view.onPaint = [original, &count](View& sender) {
      ++count;
      FireHandler(original, sender);
    };
  }
  void WatchMainWindow() {
    Watch(*views.window);
    for (std::size_t i = 0; i < views.window->ChildCount(); ++i) Watch(views.window->Child(i));
    for (std::size_t i = 0; i < views.bar->ChildCount(); ++i) Watch(views.bar->Child(i));
  }
  void Reset() {
    for (auto& [view, count] : counts_) count = 0;
  }
  // The views painted since the last reset, each with its count.
  std::map<const View*, int> Painted() const {
    std::map<const View*, int> painted;
    for (const auto& [view, count] : counts_) {
      if (count != 0) painted[view] = count;
    }
    return painted;
  }

 private:
  std::map<const View*, int> counts_;
};

TEST(EditorColours, AColourChangeRepaintsTheTwoSwatchesAndThePreviewOnly) {
  EditorRun run;
  Script& script = run.script();
  PaintCounter counter;
  script.Check([&] { counter.WatchMainWindow(); }, "watch");
  ClickAt(script, SwatchCentre(4));
  script.Check(
      [&] {
        const std::map<const View*, int> expected = {
            {views.swatches[9], 1}, {views.swatches[4], 1}, {views.preview, 1}};
        EXPECT_EQ(counter.Painted(), expected);
        counter.Reset();
      },
      "after a swatch click");
  script.Extended(kScanAltC).Check(
      [&] {
        const std::map<const View*, int> expected = {
            {views.swatches[4], 1}, {views.swatches[5], 1}, {views.preview, 1}};
        EXPECT_EQ(counter.Painted(), expected);
      },
      "after Alt+C");
  script.Extended(kScanAltX).Key("\x1B");
  run.RunEditor();
}

}  // namespace
}  // namespace tarvo::test
