// The editor as the Debian package installs it, in a clean Debian root that
// scripts/package-test.sh makes (TARVO_INSTALLED_ROOT names it, with a user
// "tester" and the X server's socket directory mounted in): started by that
// user in a real X window it saves a theme into the user's own directory,
// and after a restart it opens that theme again. The hello example, built
// there by that user against the development package (with CMake and with
// pkg-config), opens its window on its first screen. Skipped without the
// root.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_places.h"
#include "program_window.h"
#include "support/child_process.h"
#include "support/host_files.h"
#include "support/test_data.h"
#include "tarvo/platform/images/png_io.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

constexpr milliseconds kFileTimeout{10000};
constexpr milliseconds kExitTimeout{10000};
const fs::path kUserDrive = "home/tester/.local/share/tarvo";

// The installed editor, run by the user tester inside the root.
ChildProcess StartEditor(const fs::path& root, const XvfbSession& x) {
  const Environment environment = Environment::Inherited();
  return ChildProcess({"chroot", "--userspec=tester:tester", root.string(), "/usr/bin/env", "-i", "HOME=/home/tester",
                       "PATH=/usr/bin:/bin", "DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                       "/usr/bin/themeedit"},
                      environment);
}

TEST(InstalledPackage, TheEditorSavesIntoTheUsersDirectoryAndOpensItAgainAfterARestart) {
  const char* rootVariable = std::getenv("TARVO_INSTALLED_ROOT");
  if (rootVariable == nullptr) GTEST_SKIP() << "no installed root (scripts/package-test.sh makes one)";
  const std::string missing = XvfbSession::MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  const fs::path root = rootVariable;
  const fs::path drive = root / kUserDrive;

  XvfbSession x;
  {
    ChildProcess editor = StartEditor(root, x);
    const ProgramWindow window(x, "Theme Editor");
    window.Focus();
    const ScreenPoint lightRed = test::SwatchCentre(12);  // for the Desktop
    window.ClickScreenPixel(lightRed.x, lightRed.y);
    // "AAA" comes first among the themes, before the samples.
    SaveThemeAs(x, window, "aaa");
    std::vector<std::uint8_t> expected = {12, 0, 0, 0,  3, 0, 3, 0, 15, 0, 0, 0,  0,
                                          0,  1, 0, 15, 0, 7, 0, 8, 0,  1, 0, 15, 0};
    expected.resize(68, 0);
    EXPECT_EQ(HostFileBytesOnceThere(drive / "THEMES/AAA.BIN", kFileTimeout), expected);
    RequestClose(x.display(), std::stoul(window.id()));
    EXPECT_EQ(editor.Wait(kExitTimeout), 0);
  }
  for (const char* sample : {"DEFAULT", "NIGHT", "CONTRAST"}) {
    EXPECT_TRUE(fs::exists(drive / "THEMES" / (std::string(sample) + ".BIN"))) << sample << " was copied";
  }
  EXPECT_TRUE(fs::exists(drive / "ICONS/THEMES.BIN"));
  EXPECT_FALSE(fs::exists(root / "usr/share/tarvo/THEMES/AAA.BIN")) << "nothing is saved into the installation";

  // After a restart the editor opens the first theme of THEMES, the one it
  // saved, and saves it again under a new name: the colours come back.
  ChildProcess editor = StartEditor(root, x);
  const ProgramWindow window(x, "Theme Editor");
  window.Focus();
  window.PressKeys({"alt+o"});
  std::this_thread::sleep_for(milliseconds(500));
  window.PressKeys({"Return"});
  SaveThemeAs(x, window, "again");
  EXPECT_EQ(HostFileBytesOnceThere(drive / "THEMES/AGAIN.BIN", kFileTimeout),
            HostFileBytesOnceThere(drive / "THEMES/AAA.BIN", kFileTimeout));
  RequestClose(x.display(), std::stoul(window.id()));
  EXPECT_EQ(editor.Wait(kExitTimeout), 0);
}

// The two builds of the hello example that scripts/package-test.sh made in
// the user's home.
TEST(InstalledPackage, TheHelloExampleBuiltAgainstTheDevelopmentPackageShowsItsFirstScreen) {
  const char* rootVariable = std::getenv("TARVO_INSTALLED_ROOT");
  if (rootVariable == nullptr) GTEST_SKIP() << "no installed root (scripts/package-test.sh makes one)";
  const std::string missing = XvfbSession::MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  const fs::path golden = SourceDir().parent_path() / "examples/hello/pictures/hello_start.png";
  IndexedImage start;
  std::string error;
  ASSERT_TRUE(ReadPng(golden, start, error)) << error;

  XvfbSession x;
  for (const char* build : {"/home/tester/hello/build/hello", "/home/tester/hello/hello-pc"}) {
    SCOPED_TRACE(build);
    ASSERT_TRUE(fs::exists(fs::path(rootVariable) / fs::path(build).relative_path())) << build << " was not built";
    ChildProcess hello(
        {"chroot", "--userspec=tester:tester", rootVariable, "/usr/bin/env", "-i", "HOME=/home/tester",
         "PATH=/usr/bin:/bin", "DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", build},
        Environment::Inherited());
    const ProgramWindow window(x, "Hello");
    // The pointer goes below the window, so that no cursor covers the picture.
    x.XdoTool({"mousemove", "0", std::to_string(XvfbSession::kHeight - 1)});
    EXPECT_EQ(window.WaitForPicture(start.indices), 0) << "window pixels differing from " << golden;
    window.Focus();
    window.PressKeys({"Escape"});
    EXPECT_EQ(hello.Wait(kExitTimeout), 0);
  }
}

}  // namespace
}  // namespace tarvo::test
