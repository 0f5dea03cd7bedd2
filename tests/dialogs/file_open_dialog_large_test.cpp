// The file open dialog over a directory with more files than a list box
// can count: the list shows what it holds, and the file chosen is one it
// showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/controls_fixture.h"
#include "support/headless_run.h"
#include "tarvo/controls/list_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/dialogs/file_open_dialog.h"

namespace tarvo::test {
namespace {

// Where the file list's first row writes its text.
constexpr int kFirstRowTextX = 106;
constexpr int kFirstRowTextY = 115;

// F00001.BIN, F00002.BIN, ...: host order is number order.
std::string FileName(int n) {
  std::string digits = std::to_string(n);
  return "F" + std::string(5 - digits.size(), '0') + digits + ".BIN";
}

TEST(FileOpenDialogLarge, ShowsAndReturnsOnlyFilesTheListHolds) {
  HeadlessRun run;
  const std::filesystem::path big = run.root() / "BIG";
  std::filesystem::create_directories(big);
  for (int n = 1; n <= 40000; ++n) std::ofstream(big / FileName(n)).flush();
  run.script()
      .Check(
          [] {
            EXPECT_TRUE(
                TextDrawnAt(FileName(1), kFirstRowTextX, kFirstRowTextY, activeTheme.Byte(kSelectionTextColour)));
          },
          "the first file shown and highlighted")
      .Extended(kScanEnd)
      .Key("\r");
  ShortString chosen;
  EXPECT_EQ(run.Run([&] {
    Application app;
    chosen = ShowFileOpenDialog("*.BIN", "BIG");
  }),
            0);
  EXPECT_EQ(chosen, "C:\\BIG\\" + FileName(kMaxListItems));
}

}  // namespace
}  // namespace tarvo::test
