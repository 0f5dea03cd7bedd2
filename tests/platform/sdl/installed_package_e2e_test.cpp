// The editor as the Debian package installs it, in a clean Debian root that
// scripts/package-test.sh makes (TARVO_INSTALLED_ROOT names it, with a user
// "tester" and the X server's socket directory mounted in): started by that
// user in a real X window it saves a theme into the user's own directory,
// and after a restart it opens that theme again. Skipped without the root.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

// The hello example built out of this tree against an installed library:
// TARVO_HELLO_BUILDS names the programs, separated by colons. The package
// test names its two builds in the clean root (with CMake and with
// pkg-config), run there as the user tester; scripts/sdk-test.sh names
// those against an install of a build directory, run as they are.
TEST(InstalledHello, EachBuildOfTheHelloExampleOpensItsWindowOnItsFirstScreen) {
  const char* buildsVariable = std::getenv("TARVO_HELLO_BUILDS");
  if (buildsVariable == nullptr) GTEST_SKIP() << "no builds named (scripts/package-test.sh and sdk-test.sh name them)";
  const std::string missing = XvfbSession::MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  const fs::path golden = SourceDir().parent_path() / "examples/hello/pictures/hello_start.png";
  IndexedImage start;
  std::string error;
  ASSERT_TRUE(ReadPng(golden, start, error)) << error;
  const char* root = std::getenv("TARVO_INSTALLED_ROOT");

  XvfbSession x;
  std::istringstream builds(buildsVariable);
  int started = 0;
  for (std::string build; std::getline(builds, build, ':');) {
    SCOPED_TRACE(build);
    const fs::path file = root != nullptr ? fs::path(root) / fs::path(build).relative_path() : fs::path(build);
    ASSERT_TRUE(fs::exists(file)) << build << " was not built";
    std::vector<std::string> command = {build};
    Environment environment = x.ClientEnvironment();
    if (root != nullptr) {
      command = {"chroot",
                 "--userspec=tester:tester",
                 root,
                 "/usr/bin/env",
                 "-i",
                 "HOME=/home/tester",
                 "PATH=/usr/bin:/bin",
                 "DISPLAY=" + x.display(),
                 "SDL_VIDEODRIVER=x11",
                 "SDL_AUDIODRIVER=dummy",
                 build};
      environment = Environment::Inherited();
    }
    ChildProcess hello(command, environment);
    const ProgramWindow window(x, "Hello");
    ++started;
    // The pointer goes below the window, so that no cursor covers the picture.
    x.XdoTool({"mousemove", "0", std::to_string(XvfbSession::kHeight - 1)});
    EXPECT_EQ(window.WaitForPicture(start.indices), 0) << "window pixels differing from " << golden;
    window.Focus();
    window.PressKeys({"Escape"});
    EXPECT_EQ(hello.Wait(kExitTimeout), 0);
  }
  EXPECT_GT(started, 0);
}

}  // namespace
}  // namespace tarvo::test
