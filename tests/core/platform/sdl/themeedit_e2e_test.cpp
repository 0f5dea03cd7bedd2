// The theme editor in a real (virtual) X window, driven by real input: it
// starts in a fresh program directory showing the same main window as its
// golden picture, a swatch click and Save as under a typed name write the
// 68-byte theme file, and the window's close button ends it with code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "core/platform/images/png_io.h"
#include "program_window.h"
#include "support/headless_run.h"
#include "support/test_data.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = GoldenFile("editor_start");
constexpr milliseconds kFileTimeout{5000};
constexpr milliseconds kExitTimeout{10000};

std::vector<std::uint8_t> WaitForFile(const fs::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + kFileTimeout;
  while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(50));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ThemeEditorWindow, ClickASwatchSaveUnderANewNameAndLeave) {
  const std::string missing = XvfbSession::MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  IndexedImage golden;
  std::string error;
  ASSERT_TRUE(ReadPng(kGolden, golden, error)) << error;

  XvfbSession x;
  TempDir programDir;
  const fs::path program = programDir.path() / "themeedit";
  fs::copy_file(TARVO_THEMEEDIT, program);
  fs::copy(RuntimeDir() / "ICONS", programDir.path() / "ICONS");

  ChildProcess editor({program.string()}, x.ClientEnvironment(), programDir.path());
  const ProgramWindow window(x, "Theme Editor");

  // The pointer goes below the window, so that no cursor covers the picture.
  x.XdoTool({"mousemove", "0", std::to_string(XvfbSession::kHeight - 1)});
  EXPECT_EQ(window.WaitForPicture(golden.indices), 0) << "window pixels differing from " << kGolden;
  for (const char* dir : {"CONFIG", "ICONS", "THEMES"}) EXPECT_TRUE(fs::is_directory(programDir.path() / dir)) << dir;

  window.Focus();
  window.ClickScreenPixel(443 + 4 * 25, 239);  // swatch 12, light red, for the Desktop
  window.PressKeys({"alt+v", "alt+n"});
  x.XdoTool({"type", "xvfb"});
  window.PressKeys({"Return", "Return"});

  std::vector<std::uint8_t> expected = {12, 0, 0, 0, 3, 0, 3, 0, 15, 0, 0, 0, 0, 0, 1, 0, 15, 0, 7, 0, 8, 0, 1, 0, 15, 0};
  expected.resize(68, 0);  // no name, no author
  EXPECT_EQ(WaitForFile(programDir.path() / "THEMES" / "XVFB.BIN"), expected);

  // Saved: the window's close button ends the program without a question.
  RequestClose(x.display(), std::stoul(window.id()));
  EXPECT_EQ(editor.Wait(kExitTimeout), 0);
}

}  // namespace
}  // namespace tarvo::test
