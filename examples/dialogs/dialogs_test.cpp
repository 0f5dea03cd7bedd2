// The dialogs program, run headlessly: each dialog as its button opens it,
// answered the way a user would, and what it returned shown on the line
// below the buttons. TARVO_UPDATE_GOLDEN=1 draws the pictures anew.
#include <string>

#include "dialogs.h"
#include "tarvo/platform/key_codes.h"
#include "tarvo/testing/headless_run.h"
#include "tarvo/testing/screen_checks.h"

namespace {

// Checks the screen against pictures/<name>.png.
void Picture(tarvo::Script& script, const std::string& name) {
  script.Check([name] { tarvo::RequireScreen(PICTURES "/" + name + ".png"); }, name);
}

tarvo::KeyString Alt(tarvo::ScanCode code) { return tarvo::ExtendedKey(code); }

}  // namespace

int main() {
  tarvo::HeadlessRun run;
  run.AddProgramData();
  tarvo::Script& script = run.script();
  Picture(script, "start");
  script.Click(52, 168);  // Info
  Picture(script, "info");
  script.Key(tarvo::kEnterKey);
  Picture(script, "info_answered");
  script.Key(Alt(tarvo::kScanAltW));
  Picture(script, "warning");
  script.Key(tarvo::kEnterKey).Key(Alt(tarvo::kScanAltR));
  Picture(script, "error");
  script.Key(tarvo::kEnterKey).Key(Alt(tarvo::kScanAltQ));
  Picture(script, "question");
  script.Key(Alt(tarvo::kScanAltN));
  Picture(script, "question_answered");
  script.Key(Alt(tarvo::kScanAltN));
  Picture(script, "input");
  // The box starts with "Ada": Alt+N edits it, Enter ends the editing and
  // the next Enter is OK's.
  script.Key(Alt(tarvo::kScanAltN)).Key("\b").Key("\b").Key("\b").Type("Grace").Key(tarvo::kEnterKey);
  script.Key(tarvo::kEnterKey);
  Picture(script, "input_answered");
  script.Key(Alt(tarvo::kScanAltO));
  Picture(script, "file_open");
  script.Key(tarvo::kEnterKey);
  Picture(script, "file_chosen");
  script.Key(Alt(tarvo::kScanAltA));
  Picture(script, "about");
  script.Key(tarvo::kEscKey).Key(tarvo::kEscKey);
  return run.RunAsTest(DialogsMain);
}
