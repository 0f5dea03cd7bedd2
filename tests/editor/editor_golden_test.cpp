// The editor's screens as the user sees them, against golden pictures: the
// main window at start, with the object picker open, after an object and a
// colour were chosen, with the unsaved-changes question, the file open
// dialog and the name prompt, and the message of a save that failed (which
// the page tests also meet, when the browser refuses to store a theme).
//
// After an intended change of the look, refresh them with
//
//     TARVO_UPDATE_GOLDEN=1 build/tarvo-tests --gtest_filter='EditorGolden*'
//
// and review tests/golden/editor_*.png before committing them.
#include <gtest/gtest.h>

#include <cerrno>

#include "editor/editor_fixture.h"
#include "support/golden.h"
#include "tarvo/core/input.h"
#include "tarvo/platform/files/host_faults.h"

namespace tarvo::test {
namespace {

Script& Golden(Script& script, const char* name) {
  return script.Check([name] { ExpectMatchesGolden(name, CaptureScreen()); }, name);
}

TEST(EditorGolden, TheEditorsScreens) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", {kDefaultTheme, "Blue", "Ann"});
  run.WriteTheme("NIGHT.BIN", {kDefaultTheme, "Night", "Ann"});
  Script& script = run.script();
  Golden(script, "editor_start");
  script.Extended(kScanAltB).Extended(kScanDown).Extended(kScanDown);
  Golden(script, "editor_picker");
  script.Key("\r");
  ClickAt(script, SwatchCentre(14));
  Golden(script, "editor_colour_chosen");
  script.Extended(kScanAltO);
  Golden(script, "editor_unsaved_question");
  script.Extended(kScanAltI);
  Golden(script, "editor_file_dialog");
  script.Key("\x1B").Extended(kScanAltV);
  Golden(script, "editor_name_prompt");
  script.Key("\x1B").Extended(kScanAltX).Extended(kScanAltI);
  run.RunEditor();
}

TEST(EditorGolden, TheMessageOfASaveThatFailed) {
  EditorRun run;
  Script& script = run.script();
  ClickAt(script, SwatchCentre(12));
  script.Extended(kScanAltV).Extended(kScanAltN).Type("FULL").Key("\r");
  script.Check([] { InjectHostFault(HostFault::kRename, ENOSPC); }, "the disk is full");
  script.Key("\r");
  Golden(script, "editor_cannot_save");
  script.Key("\r").Extended(kScanAltX).Extended(kScanAltI);
  run.RunEditor();
  ClearHostFaults();
}

}  // namespace
}  // namespace tarvo::test
