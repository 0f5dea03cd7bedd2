// What the running editor answers its host: whether the theme has unsaved
// changes, at every moment the host may ask, and a theme the host asks it
// to show, opened at the main window's turn after the usual question.
#include "editor/host_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {
namespace {

using editor::state;

HostLink& Host() { return CurrentPlatform().host(); }

// The checks are only queued here and run inside RunEditor, between the inputs, so each one sees
// the editor as the steps before it left it.
TEST(EditorHost, TheHostKnowsWhenTheThemeHasUnsavedChanges) {
  EditorRun run;
  Script& script = run.script();
  script.Check([] { EXPECT_FALSE(Host().HasUnsavedChanges()); }, "a fresh start");
  ClickAt(script, SwatchCentre(12));
  script.Check([] { EXPECT_TRUE(Host().HasUnsavedChanges()); }, "a colour chosen");
  // The theme has no file yet, so Save opens the name prompt, which the next step answers.
  ClickAt(script, kSaveButton);
  AnswerNamePrompt(script, "saved");
  script.Check([] { EXPECT_FALSE(Host().HasUnsavedChanges()); }, "saved");
  // Changing the theme's name alone, with no colour touched, must count as a change too.
  script.Extended(kScanAltM).Type("x").Key("\r");
  script.Check([] { EXPECT_TRUE(Host().HasUnsavedChanges()); }, "the name changed");
  script.Extended(kScanAltX).Extended(kScanAltI);
  run.RunEditor();
}

TEST(EditorHost, AThemeTheHostAsksForIsShownOnceNoDialogIsOpenAfterTheQuestion) {
  EditorRun run;
  run.WriteTheme("LINKED.BIN", {DistinctColours(), "Linked", "Ann"});
  Script& script = run.script();
  // A pending change is needed here, or the requested theme would open without the question.
  ClickAt(script, SwatchCentre(12));
  script.Extended(kScanAltA);
  script.Check([] { Host().AskToShow("C:\\THEMES\\LINKED.BIN"); }, "asked while the about box is open");
  // A key while the about box is open gives the request a chance to be taken too early; the next
  // check proves that it still waits.
  script.Key("x");
  script.Check([] { EXPECT_TRUE(state.fileName.empty()) << "nothing opened over the about box"; }, "still open");
  script.Key("\x1B");
  script.Check([] { EXPECT_TRUE(DialogShows(kUnsavedChangesQuestion)); }, "the question about the changes");
  script.Extended(kScanAltI);  // Discard
  script.Check(
      [] {
        EXPECT_EQ(state.fileName, "C:\\THEMES\\LINKED.BIN");
        EXPECT_EQ(state.workingColours, DistinctColours());
        EXPECT_FALSE(state.modified);
        // Taking the request empties it. A request left in place could open the same theme again
        // at a later turn.
        EXPECT_EQ(Host().TakeFileToShow(), std::nullopt) << "taken once";
      },
      "shown");
  // The theme just opened is unmodified, so this leaves without another question.
  script.Extended(kScanAltX);
  run.RunEditor();
}

TEST(EditorHost, AThemeTheHostAsksForThatIsNoThemeIsRefusedAsOpenRefusesIt) {
  EditorRun run;
  // One byte short of the 68 a theme file has, so it must be refused whatever its contents.
  run.WriteFile("THEMES/SHORT.BIN", std::vector<std::uint8_t>(67, 0));
  Script& script = run.script();
  script.Check([] { Host().AskToShow("C:\\THEMES\\SHORT.BIN"); }, "asked");
  script.Key("x");
  script.Check(
      [] {
        EXPECT_TRUE(DialogShows("The selected theme file could not be opened.\rPlease check the file and try again."));
      },
      "refused");
  script.Key("\r");
  // A refused file must not leave its name behind, or a later Save would have a file to write to.
  script.Check([] { EXPECT_TRUE(state.fileName.empty()); }, "nothing opened");
  script.Extended(kScanAltX);
  run.RunEditor();
}

}  // namespace
}  // namespace tarvo::test
