// The theme editor in a real (virtual) X window, driven by real input: it
// starts in a fresh program directory showing the same main window as its
// golden picture, a swatch click and Save as under a typed name write the
// 68-byte theme file, and Alt+X ends it with code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "core/platform/png_io.h"
#include "core/platform/sdl/sdl_window_geometry.h"
#include "probe_session.h"
#include "support/headless_run.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(__FILE__).parent_path().parent_path() / "golden" / "editor_start.png";
constexpr milliseconds kPictureTimeout{5000};
constexpr milliseconds kFileTimeout{5000};
constexpr milliseconds kExitTimeout{10000};

class EditorWindow {
 public:
  EditorWindow(const XvfbSession& x, const std::string& window) : x_(x), window_(window) {}

  Rect Geometry() const {
    std::istringstream shell(x_.XdoTool({"getwindowgeometry", "--shell", window_}));
    Rect r;
    for (std::string line; std::getline(shell, line);) {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = line.substr(0, equals);
      const int value = std::stoi(line.substr(equals + 1));
      if (name == "X") r.x = value;
      if (name == "Y") r.y = value;
      if (name == "WIDTH") r.w = value;
      if (name == "HEIGHT") r.h = value;
    }
    return r;
  }

  // A click at a pixel of the 640 x 350 screen: the pointer goes to the
  // middle of where the window shows that pixel.
  void ClickScreenPixel(int x, int y) const {
    const Rect window = Geometry();
    const Rect picture = PictureRect({window.w, window.h});
    const int windowX = picture.x + (2 * x + 1) * picture.w / (2 * kScreenWidth);
    const int windowY = picture.y + (2 * y + 1) * picture.h / (2 * kScreenHeight);
    x_.XdoTool({"mousemove", std::to_string(window.x + windowX), std::to_string(window.y + windowY), "click", "1"});
  }

  long WaitForPicture(const IndexedImage& picture) const {
    const auto deadline = std::chrono::steady_clock::now() + kPictureTimeout;
    for (;;) {
      const long differing = PixelsDiffering(CaptureWindow(x_.display(), std::stoul(window_)), picture.indices);
      if (differing == 0 || std::chrono::steady_clock::now() >= deadline) return differing;
      std::this_thread::sleep_for(milliseconds(50));
    }
  }

 private:
  const XvfbSession& x_;
  std::string window_;
};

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
  fs::copy(fs::path(TARVO_RUNTIME_DIR) / "ICONS", programDir.path() / "ICONS");

  Environment environment = x.ClientEnvironment();
  environment.Set("SDL_AUDIODRIVER", "dummy");
  environment.Set("LSAN_OPTIONS", "suppressions=" TARVO_LSAN_SUPPRESSIONS ":print_suppressions=0");
  ChildProcess editor({program.string()}, environment, programDir.path());
  std::istringstream found(x.XdoTool({"search", "--sync", "--name", "^Theme Editor$"}));
  std::string window;
  ASSERT_TRUE(std::getline(found, window) && !window.empty()) << "no editor window";
  const EditorWindow shown(x, window);

  // The pointer goes below the window, so that no cursor covers the picture.
  x.XdoTool({"mousemove", "0", std::to_string(XvfbSession::kHeight - 1)});
  EXPECT_EQ(shown.WaitForPicture(golden), 0) << "window pixels differing from " << kGolden;
  for (const char* dir : {"CONFIG", "ICONS", "THEMES"}) EXPECT_TRUE(fs::is_directory(programDir.path() / dir)) << dir;

  x.XdoTool({"windowfocus", "--sync", window});
  shown.ClickScreenPixel(443 + 4 * 25, 239);  // swatch 12, light red, for the Desktop
  x.XdoTool({"key", "alt+v"});
  x.XdoTool({"key", "alt+n"});
  x.XdoTool({"type", "xvfb"});
  x.XdoTool({"key", "Return", "Return"});

  std::vector<std::uint8_t> expected = {12, 0, 0, 0, 3, 0, 3, 0, 15, 0, 0, 0, 0, 0, 1, 0, 15, 0, 7, 0, 8, 0, 1, 0, 15, 0};
  expected.resize(68, 0);  // no name, no author
  EXPECT_EQ(WaitForFile(programDir.path() / "THEMES" / "XVFB.BIN"), expected);

  // Saved: Exit asks nothing.
  x.XdoTool({"key", "alt+x"});
  EXPECT_EQ(editor.Wait(kExitTimeout), 0);
}

}  // namespace
}  // namespace tarvo::test
