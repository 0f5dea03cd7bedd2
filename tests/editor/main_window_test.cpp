// The editor's main window run whole: every view in its place, in its
// order of creation, with its caption and keys; the state right after
// start; and every way the program ends.
#include "editor/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dialogs/dialog_fixture.h"
#include "editor/colour_selection.h"
#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "editor/theme_preview.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/input.h"
#include "tarvo/views/open_dialog.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace tarvo::test {
namespace {

using editor::state;
using editor::views;

// Views keep their position relative to a parent, so the origin is asked for in screen terms.
// Width and height are passed on as inclusive extents: the full 640-pixel screen reads as 639.
ScreenRect OnScreen(const View& view) {
  const ScreenPoint origin = view.GetOrigin();
  return {origin.x, origin.y, view.width, view.height};
}

// One row of the layout table. The view pointer is borrowed from the running editor, so rows are
// built and used inside the check.
struct Placed {
  const char* what;
  const View* view;
  ScreenRect rect;  // x, y, and the inclusive extent
};

// The view pointers are read inside the script check because the window exists only while
// RunEditor is running.
TEST(EditorMainWindow, EveryViewInItsPlaceAndInItsOrder) {
  EditorRun run;
  run.script().Check(
      [] {
        const Window& window = *views.window;
        EXPECT_EQ(OnScreen(window), (ScreenRect{0, 0, 639, 349}));
        EXPECT_EQ(window.frameStyle, 0);
        EXPECT_EQ(views.bar->frameStyle, 7);
        // The New button at x 2 with extent 92 has its centre at 2 + 46 = 48, which is where the
        // scripted clicks aim. Moving a view therefore means changing the aiming positions along
        // with this table.
        const std::vector<Placed> placed = {
            {"bar", views.bar, {0, 0, 639, 28}},
            {"New", views.newButton, {2, 2, 92, 22}},
            {"Open", views.openButton, {101, 2, 92, 22}},
            {"Save", views.saveButton, {200, 2, 92, 22}},
            {"Save as", views.saveAsButton, {299, 2, 92, 22}},
            {"About", views.aboutButton, {446, 2, 92, 22}},
            {"Exit", views.exitButton, {545, 2, 92, 22}},
            {"name box", views.nameBox, {434, 59, 194, 19}},
            {"author box", views.authorBox, {434, 107, 194, 19}},
            {"object button", views.objectButton, {434, 155, 194, 22}},
            {"object label", views.objectLabel, {434, 140, 100, 12}},
            {"colour label", views.colourLabel, {434, 190, 100, 12}},
            {"preview", views.preview, {12, 42, 410, 293}},
        };
        for (const Placed& p : placed) EXPECT_EQ(OnScreen(*p.view), p.rect) << p.what;
        // The swatch positions come from the same function the clicks use: colour 9 is in the
        // second row, second column, at (459, 230). The background colour must equal the index,
        // since a click on swatch n is taken as choosing colour n.
        for (int colour = 0; colour < 16; ++colour) {
          const ScreenPoint corner = SwatchCorner(colour);
          const PlainBox& swatch = *views.swatches[static_cast<std::size_t>(colour)];
          EXPECT_EQ(OnScreen(swatch), (ScreenRect{corner.x, corner.y, 19, 19})) << "swatch " << colour;
          EXPECT_EQ(swatch.backColor, colour);
        }
        // The order of creation is the order of painting and of the input walk.
        const std::vector<const View*> children = {
            views.bar,          views.nameBox,      views.authorBox,    views.objectButton, views.objectLabel,
            views.swatches[0],  views.swatches[1],  views.swatches[2],  views.swatches[3],  views.swatches[4],
            views.swatches[5],  views.swatches[6],  views.swatches[7],  views.swatches[8],  views.swatches[9],
            views.swatches[10], views.swatches[11], views.swatches[12], views.swatches[13], views.swatches[14],
            views.swatches[15], views.colourLabel,  views.nextColour,   views.preview,      views.hostRequests};
        // The count must match before the loop, which indexes the window's children by the
        // expected list. It also catches a view added without being listed here.
        ASSERT_EQ(window.ChildCount(), children.size());
        for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(&window.Child(i), children[i]) << "child " << i;
        // The command buttons belong to the bar, not to the window, so they are missing from the
        // list above and their order is checked separately.
        const std::vector<const View*> commands = {views.newButton,    views.openButton,  views.saveButton,
                                                   views.saveAsButton, views.aboutButton, views.exitButton};
        ASSERT_EQ(views.bar->ChildCount(), commands.size());
        for (std::size_t i = 0; i < commands.size(); ++i)
          EXPECT_EQ(&views.bar->Child(i), commands[i]) << "command " << i;
        // A disabled preview is what keeps the sample controls drawn in it from reacting to the
        // user.
        EXPECT_FALSE(views.preview->HasFlag(kEnabled));
      },
      "look at the window");
  run.script().Extended(kScanAltX);
  run.RunEditor();
}

TEST(EditorMainWindow, CaptionsAndKeys) {
  EditorRun run;
  run.script().Check(
      [] {
        struct Expected {
          const View* view;
          // The literals are split after \x7F where the next letter is a hex digit, as in About or
          // Color; otherwise the escape would swallow that letter.
          std::string caption;
          std::vector<KeyString> keys;  // most recently added first
        };
        // The table holds plain View pointers, so the real type is picked by identity before the
        // cast. Whatever is not named here is cast to Button, so a new entry of another type needs
        // its own branch first. The next-colour view has keys but no caption to compare, hence the
        // empty string.
        auto captionOf = [](const View* view) -> std::string {
          if (view == views.nameBox || view == views.authorBox) return static_cast<const TextBox*>(view)->caption;
          if (view == views.objectLabel || view == views.colourLabel) return static_cast<const Label*>(view)->caption;
          if (view == views.nextColour) return "";
          return static_cast<const Button*>(view)->caption;
        };
        // clang-format off
        const std::vector<Expected> expected = {
            {views.newButton, "\x7FNew", {ExtendedKey(49)}},
            {views.openButton, "\x7FOpen...", {ExtendedKey(24)}},
            {views.saveButton, "\x7FSave", {ExtendedKey(31)}},
            {views.saveAsButton, "Sa\x7Fve as...", {ExtendedKey(47)}},
            {views.aboutButton, "\x7F" "About...", {ExtendedKey(30)}},
            {views.exitButton, "E\x7Fxit", {"\x1B", ExtendedKey(45)}},
            {views.nameBox, "Theme na\x7Fme", {ExtendedKey(50)}},
            {views.authorBox, "Theme a\x7Futhor", {ExtendedKey(22)}},
            {views.objectButton, "Desktop", {ExtendedKey(48)}},
            {views.objectLabel, "O\x7F" "bject selected:", {}},
            {views.colourLabel, "\x7F" "Color for object:", {}},
            {views.nextColour, "", {ExtendedKey(46)}},
        };
        // clang-format on
        for (const Expected& e : expected) {
          EXPECT_EQ(captionOf(e.view), e.caption);
          // Compared in stored order, so a key added later stands first: Exit lists Esc before its
          // Alt key.
          EXPECT_EQ(std::vector<KeyString>(e.view->keys.begin(), e.view->keys.end()), e.keys) << e.caption;
        }
        EXPECT_EQ(views.nameBox->maxLength, 20);
        EXPECT_EQ(views.authorBox->maxLength, 20);
        // Swatches take no keys of their own; the keyboard reaches the colours through the
        // next-colour view.
        for (const PlainBox* swatch : views.swatches) EXPECT_TRUE(swatch->keys.empty());
      },
      "captions and keys");
  run.script().Extended(kScanAltX);
  run.RunEditor();
}

TEST(EditorMainWindow, StartsWithTheActiveThemeAndNothingToSave) {
  EditorRun run;
  // Written before the run so that the editor starts with it as the active theme. Only its colours
  // are taken over: the checks below expect no file name, and empty name and author boxes in spite
  // of "Loud" and "Ann".
  run.WriteTheme("DEFAULT.BIN", {DistinctColours(), "Loud", "Ann"});
  run.script().Check(
      [] {
        EXPECT_EQ(state.workingColours, DistinctColours());
        EXPECT_EQ(state.objectIndex, 0);
        EXPECT_FALSE(state.modified);
        // With no file name, the first Save has to ask for one instead of overwriting DEFAULT.BIN.
        EXPECT_EQ(state.fileName, "");
        EXPECT_EQ(views.nameBox->text, "");
        EXPECT_EQ(views.authorBox->text, "");
        EXPECT_EQ(views.objectButton->caption, "Desktop");
        // The Desktop colour of the active theme is 2.
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{2});
        EXPECT_EQ(views.preview->text->caption, "This is a preview of\rthe theme.");
        EXPECT_FALSE(views.preview->hasColours);
      },
      "right after start");
  // Nothing to save: Exit ends the program without a question.
  ClickAt(run.script(), kExitButton).Unreachable("a question after Exit");
  run.RunEditor();
}

TEST(EditorMainWindow, ADesktopWordAboveFifteenMarksNoSwatchUntilAColourIsChosen) {
  EditorRun run;
  ThemeColors colours = kDefaultTheme;
  // A stored colour can be larger than the 16 swatches can show. If 20 were cut to its low four
  // bits, swatch 4 would be marked, which the first check rules out.
  colours[kDesktopColour] = 20;
  run.WriteTheme("DEFAULT.BIN", {colours, "", ""});
  run.script().Check([] { EXPECT_EQ(MarkedSwatches(), std::vector<int>{}); }, "no marker");
  ClickAt(run.script(), SwatchCentre(3));
  run.script().Check(
      [] {
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{3});
        EXPECT_EQ(state.workingColours[kDesktopColour], 3);
      },
      "marker on the chosen swatch only");
  // The chosen colour is an unsaved change, so Alt+X brings up the question, and Esc answers it as
  // Discard.
  run.script().Extended(kScanAltX).Key("\x1B");
  run.RunEditor();
}

// Every way of leaving, with nothing to save: the run ends with code 0 at
// once, asking nothing.
TEST(EditorMainWindow, ExitEscAndAltXEndTheProgram) {
  // The action only queues its input on the script; the program leaves later, inside RunEditor.
  struct Way {
    const char* what;
    std::function<void(Script&)> leave;
  };
  const std::vector<Way> ways = {
      {"click on Exit", [](Script& s) { ClickAt(s, kExitButton); }},
      {"Alt+X", [](Script& s) { s.Extended(kScanAltX); }},
      {"Esc", [](Script& s) { s.Key("\x1B"); }},
      {"the host's close request (window button, SIGTERM)", [](Script& s) { s.CloseRequest(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // Each way needs a fresh run, because the program ends with it and takes its script along.
    EditorRun run;
    way.leave(run.script());
    // This step fails the test if the script ever gets to it, which happens when the program still
    // asks for input after it should have ended.
    run.script().Unreachable("a question after leaving");
    run.RunEditor();
  }
}

// Four separate runs, one for each outcome of the question: discard, save given up, save to the
// known file and save under a new name.
TEST(EditorMainWindow, ExitWithUnsavedChangesAsksFirst) {
  {
    SCOPED_TRACE("Discard ends the program");
    EditorRun run;
    // Any colour other than the current one would do; it makes the theme modified, without which
    // the question never comes.
    ClickAt(run.script(), SwatchCentre(4));
    run.script()
        .Key("\x1B")
        .Check([] { EXPECT_TRUE(DialogShows(kUnsavedChangesQuestion)); }, "the question")
        .Key("\x1B");
    run.RunEditor();
    // Discarding must not write the changed colours to the default theme either.
    EXPECT_FALSE(std::filesystem::exists(run.root() / "THEMES" / "DEFAULT.BIN"));
  }
  {
    SCOPED_TRACE("Save, then cancelling the name prompt, carries on");
    EditorRun run;
    ClickAt(run.script(), SwatchCentre(4));
    // Enter on the question takes Save. The theme has no file name, so that leads to the name
    // prompt, and cancelling the prompt must also call off the exit, or the changes would be lost.
    run.script()
        .Extended(kScanAltX)
        .Key("\r")
        .Check([] { EXPECT_TRUE(NamePromptShown()); }, "the name prompt")
        .Key("\x1B");
    // Looks only once the main window has its turn again, after the prompt has closed.
    NextTurn(run.script())
        .Check(
            [] {
              EXPECT_TRUE(state.modified);
              EXPECT_EQ(state.workingColours[kDesktopColour], 4);
            },
            "still editing");
    // The first exit was called off, so the run needs a second one, this time with Discard.
    run.script().Extended(kScanAltX).Extended(kScanAltI);
    run.RunEditor();
  }
  {
    SCOPED_TRACE("Save with the theme's own file name rewrites that file, no prompt, then the program ends");
    EditorRun run;
    ThemeFile blue;
    // Starts at 1 so that the 4 read back later can only come from the save.
    blue.colours[kDesktopColour] = 1;
    run.WriteTheme("BLUE.BIN", blue);
    // BLUE.BIN is the only theme on the drive, so Enter in the file dialog opens it and gives the
    // editor a file name to save to.
    run.script().Extended(kScanAltO).Check([] { EXPECT_TRUE(FileDialogShown()); }, "the file dialog").Key("\r");
    ClickAt(run.script(), SwatchCentre(4));
    run.script().Extended(kScanAltX).Extended(kScanAltS);
    run.script().Unreachable("a name prompt or anything else after Save");
    run.RunEditor();
    const auto saved = run.ReadTheme("BLUE.BIN");
    // Stops here on a short or missing file, since the next line indexes into it. Byte 0 holds the
    // Desktop colour.
    ASSERT_EQ(saved.size(), 68u);
    EXPECT_EQ(saved[0], 4);
    // The exact set shows that the save left no second file, such as a temporary one, beside the
    // theme.
    EXPECT_EQ(run.ThemesDirectory(), std::set<std::string>{"BLUE.BIN"});
  }
  {
    SCOPED_TRACE("Save under a new name, then the program ends");
    EditorRun run;
    ClickAt(run.script(), SwatchCentre(4));
    run.script().Extended(kScanAltX).Extended(kScanAltS);
    // The name is typed in small letters without an extension, and the file read back below is
    // KEEP.BIN, so the editor supplies both.
    AnswerNamePrompt(run.script(), "keep");
    run.RunEditor();
    const auto saved = run.ReadTheme("KEEP.BIN");
    ASSERT_EQ(saved.size(), 68u);
    EXPECT_EQ(saved[0], 4);
  }
}

// A close request while a dialog runs is neither lost nor taken by the
// dialog: the dialog goes on, and once it has ended the program exits as
// its Exit does, asking first about unsaved changes.
TEST(EditorMainWindow, AHostsCloseRequestDuringADialogIsTakenOnceTheDialogEnds) {
  // One dialog to interrupt: the Alt key that opens it from the main window and the plain key that
  // closes it.
  struct Case {
    const char* dialog;
    bool modified;
    std::uint8_t openKey;
    const char* closeKey;
  };
  // The unmodified cases must end the program straight after the dialog, the modified ones only
  // after the question. The about box appears in both groups, so there the unsaved change is the
  // only thing that decides.
  for (const Case& c : {Case{"about box", false, kScanAltA, "\r"}, Case{"file open dialog", false, kScanAltO, "\x1B"},
                        Case{"about box", true, kScanAltA, "\x1B"}, Case{"object picker", true, kScanAltB, "\x1B"}}) {
    SCOPED_TRACE(std::string(c.dialog) + (c.modified ? ", unsaved changes" : ""));
    EditorRun run;
    // A program that ends at the request skips the checks, so they count.
    int checked = 0;
    if (c.modified) ClickAt(run.script(), SwatchCentre(4));
    // The request arrives with the dialog already open, the one moment at which it has to be kept
    // for later.
    run.script().Extended(c.openKey).CloseRequest();
    NextTurn(run.script())
        .Check(
            [&] {
              ++checked;
              // Exactly one dialog may be open: an empty list would mean that the request closed
              // it, a second entry that the question was put on top of it.
              EXPECT_EQ(OpenDialogs(), std::vector<std::string_view>{c.dialog});
            },
            "the dialog goes on")
        .Key(c.closeKey);
    // Queued after the closing key, so the question has to come by itself, with no second request
    // to leave.
    if (c.modified) {
      run.script()
          .Check(
              [&] {
                ++checked;
                EXPECT_TRUE(DialogShows(kUnsavedChangesQuestion));
              },
              "the question")
          .Extended(kScanAltI);
    }
    run.script().Unreachable("the program still running after the dialog");
    run.RunEditor();
    // One check for the dialog, plus one for the question when there are changes. A program that
    // quit at once would give 0.
    EXPECT_EQ(checked, c.modified ? 2 : 1);
  }
}

// The window destroyed under the program ends it through its quit path,
// with code 0, whatever it was in: what was not saved is not saved, and
// nothing half-written is left.
TEST(EditorMainWindow, TheScreenLostEndsTheProgramWithCodeZeroLeavingNoFileBehind) {
  for (const bool inThePrompt : {false, true}) {
    SCOPED_TRACE(inThePrompt ? "in the name prompt of a save" : "on the main window");
    EditorRun run;
    ClickAt(run.script(), SwatchCentre(4));
    // Leaves the prompt open with a name typed but not confirmed, so the loss hits a save that is
    // under way.
    if (inThePrompt) run.script().Extended(kScanAltV).Type("lost");
    // No input follows the loss, so the program has to end without an answer to any question.
    run.script().LoseScreen().Unreachable("the program still running without its window");
    run.RunEditor();
    // No theme was written before the run, so a single entry here, even a partial file, would come
    // from the interrupted session.
    EXPECT_EQ(run.ThemesDirectory(), std::set<std::string>{});
  }
}

TEST(EditorMainWindow, ThePreviewTakesNoClickAndNoKey) {
  EditorRun run;
  // Filled by one check and compared by a later one; it lives outside the lambdas because both run
  // inside RunEditor and capture it by reference.
  ScreenPixels before;
  run.script().Check([&] { before = ScreenCopy(); }, "before");
  // The preview's small window, its text box and both its buttons, and the
  // desktop around them.
  for (const ScreenPoint p : {ScreenPoint{200, 140}, ScreenPoint{100, 120}, ScreenPoint{80, 153}, ScreenPoint{350, 153},
                              ScreenPoint{300, 300}}) {
    // All five points lie within the preview, which spans (12, 42) to (422, 335), so no other view
    // can take these clicks.
    ClickAt(run.script(), p);
  }
  // Waits for the next turn so that the clicks have been dealt with before the screen is compared.
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_FALSE(state.modified);
            // Comparing inside EXPECT_TRUE keeps a failure from printing both screens in full.
            EXPECT_TRUE(ScreenCopy() == before) << "the screen changed";
          },
          "nothing happened");
  run.script().Extended(kScanAltX);
  run.RunEditor();
}

TEST(EditorMainWindow, AboutShowsTheEditorsIdentity) {
  EditorRun run;
  ScreenPixels before;
  run.script().Check([&] { before = ScreenCopy(); }, "before");
  ClickAt(run.script(), kAboutButton);
  run.script().Check(
      [] {
        // 405 x 207 at (117, 71): the title 51 right and 14 down of the inner
        // area, the author 12 below it.
        const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
        // The box's inner area starts at 117 + 6 = 123 and 71 + 6 = 77, which puts the title at
        // (174, 91) and the author line at (174, 103).
        EXPECT_TRUE(TextDrawnAt("Theme Editor 2.0", 123 + 51, 77 + 14, ink));
        EXPECT_TRUE(TextDrawnAt("By the Tarvo UI Library authors", 123 + 51, 77 + 26, ink));
      },
      "the about box");
  // Closing must put back every pixel the box covered, so the whole screen is compared with the
  // copy taken before it opened.
  run.script().Key("\r").Check([&] { EXPECT_TRUE(ScreenCopy() == before); }, "closed again");
  run.script()
      .Extended(kScanAltA)
      .Check(
          [] { EXPECT_TRUE(TextDrawnAt("Theme Editor 2.0", 123 + 51, 77 + 14, activeTheme.Byte(kWindowTextColour))); },
          "Alt+A opens it too")
      .Key("\x1B");
  // Looking at the about box changes nothing in the theme, so no question stands between this key
  // and the end.
  run.script().Extended(kScanAltX);
  run.RunEditor();
}

}  // namespace
}  // namespace tarvo::test
