// A Quit from inside each open dialog: the dialog counts as open while it
// runs, and once the quit has unwound through it its state is gone and the
// current directory is the one from before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/named_case.h"
#include "tarvo/core/application.h"
#include "tarvo/dialogs/about_box.h"
#include "tarvo/dialogs/file_open_dialog.h"
#include "tarvo/dialogs/input_box.h"
#include "tarvo/dialogs/message_box.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/open_dialog.h"

namespace tarvo::test {
namespace {

struct QuitCase {
  const char* name;
  std::function<void(Application&)> open;
  std::vector<std::string_view> openWhileRunning;
};

class DialogQuit : public CaseTest<QuitCase> {};

TEST_P(DialogQuit, LeavesNoStateAndTheDirectoryAsItWas) {
  const QuitCase& c = GetParam();
  HeadlessRun run;
  run.WriteFile("ICONS/LOGO.BIN", {});
  run.WriteFile("THEMES/DEFAULT.BIN", {});
  bool unwound = false;
  const int code = run.Run([&] {
    Application app;
    Dos().ChangeDirectory("THEMES");
    run.script().Check(
        [&] {
          EXPECT_EQ(OpenDialogs(), c.openWhileRunning);
          app.Quit();
        },
        "quit from inside");
    try {
      c.open(app);
    } catch (const ProgramExit&) {
      unwound = true;
      EXPECT_EQ(OpenDialogs(), std::vector<std::string_view>{});
      EXPECT_EQ(Dos().CurrentDirectory(0), "C:\\THEMES");
      throw;
    }
  });
  EXPECT_TRUE(unwound);
  EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogQuit,
    ::testing::Values(
        QuitCase{"MessageBox", [](Application&) { ShowMessage("Bye", kInfoMessage); }, {"message box"}},
        QuitCase{"Question",
                 [](Application&) { AskQuestion("Bye?", "\x7FYes", ExtendedKey(21), "\x7FNo", ExtendedKey(49)); },
                 {"message box"}},
        QuitCase{"InputBox", [](Application&) { ShowInputBox("Name?", "THEMES", ""); }, {"input box"}},
        // It browses to ICONS, which is what must be undone.
        QuitCase{"FileOpenDialog", [](Application&) { ShowFileOpenDialog("*.*", "C:\\ICONS"); }, {"file open dialog"}},
        QuitCase{"AboutBox", [](Application& app) { ShowAboutBox(app); }, {"about box"}}),
    CaseName());

}  // namespace
}  // namespace tarvo::test
