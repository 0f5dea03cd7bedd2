// The to-do list, run headlessly: it opens the list of last time, takes a
// new item and removes one, saves into TODO.TXT on drive C:, and asks
// before an unsaved change is lost. TARVO_UPDATE_GOLDEN=1 draws the
// pictures anew.
#include <iostream>
#include <string>
#include <vector>

#include "tarvo/platform/key_codes.h"
#include "tarvo/testing/headless_run.h"
#include "tarvo/testing/screen_checks.h"
#include "todo.h"

namespace {

void Picture(tarvo::Script& script, const std::string& name) {
  script.Check([name] { tarvo::RequireScreen(PICTURES "/" + name + ".png"); }, name);
}

tarvo::KeyString Alt(tarvo::ScanCode code) { return tarvo::ExtendedKey(code); }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The file's form, both ways: CR LF written; LF alone, empty lines and
// long items read as the reader promises.
int CheckFileForm() {
  const std::string long_item(70, 'x');
  const std::vector<std::string> read = TodoItems("Milk\r\n\r\nEggs\n" + long_item + "\r\nBread");
  const std::vector<std::string> expected = {"Milk", "Eggs", std::string(kTodoItemLength, 'x'), "Bread"};
  if (read != expected || TodoFileText({"Milk", "Eggs"}) != "Milk\r\nEggs\r\n") {
    std::cout << "FAILED: the file's form\n";
    return 1;
  }
  return 0;
}

// With no list of last time it starts empty, and with nothing changed
// Exit asks nothing.
int CheckFirstStart() {
  tarvo::HeadlessRun run;
  run.AddProgramData();
  Picture(run.script(), "empty");
  run.script().Key(tarvo::kEscKey).Unreachable("a question after Exit");
  return run.RunAsTest(TodoMain);
}

}  // namespace

int main() {
  if (CheckFileForm() != 0 || CheckFirstStart() != 0) return 1;
  tarvo::HeadlessRun run;
  run.AddProgramData();
  run.WriteFile("TODO.TXT", Bytes("Water the plants\r\nCall the bank\r\n"));
  tarvo::Script& script = run.script();
  Picture(script, "start");
  // A new item: Alt+N types into the box, Enter ends, Alt+A adds it.
  script.Key(Alt(tarvo::kScanAltN)).Type("Buy stamps").Key(tarvo::kEnterKey).Key(Alt(tarvo::kScanAltA));
  // The first item selected and removed.
  script.Extended(tarvo::kScanHome).Key(Alt(tarvo::kScanAltR));
  Picture(script, "edited");
  script.Key(Alt(tarvo::kScanAltS));
  script.Check(
      [&run] {
        tarvo::Require(run.ReadFile("TODO.TXT") == Bytes("Call the bank\r\nBuy stamps\r\n"), "TODO.TXT as saved");
      },
      "the saved file");
  // One more change, then Exit asks; Discard drops it and the program ends.
  script.Key(Alt(tarvo::kScanAltR)).Key(tarvo::kEscKey);
  Picture(script, "unsaved_question");
  script.Key(Alt(tarvo::kScanAltI));
  const int result = run.RunAsTest(TodoMain);
  if (result == 0 && run.ReadFile("TODO.TXT") != Bytes("Call the bank\r\nBuy stamps\r\n")) {
    std::cout << "FAILED: the discarded change reached the file\n";
    return 1;
  }
  return result;
}
