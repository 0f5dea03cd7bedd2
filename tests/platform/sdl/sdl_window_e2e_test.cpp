// The real window in a real (virtual) X server, driven by real input events.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "probe_picture.h"
#include "probe_session.h"
#include "support/screen_copy.h"
#include "tarvo/platform/images/png_io.h"
#include "tarvo/platform/screen/surface.h"
#include "tarvo/platform/sdl/sdl_cursor.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

constexpr const char* kTitle = "Tarvo Probe";

std::vector<std::uint8_t> ProbePicture(int keysRead) {
  Surface screen;
  PaintProbePicture(screen, keysRead);
  return PixelsOf(screen);
}

class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!XvfbSession::MissingTools().empty()) return;
    try {
      x_ = std::make_unique<XvfbSession>();
    } catch (const std::exception& e) {
      startError_ = e.what();
    }
  }
  static void TearDownTestSuite() { x_.reset(); }

  void SetUp() override {
    const std::string missing = XvfbSession::MissingTools();
    if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
    ASSERT_TRUE(x_) << startError_;
  }

  static std::unique_ptr<XvfbSession> x_;
  static std::string startError_;
};

std::unique_ptr<XvfbSession> SdlWindowTest::x_;
std::string SdlWindowTest::startError_;

TEST_F(SdlWindowTest, KeysArriveAsTheToolkitsKeyStrings) {
  ProbeSession probe(*x_, kTitle);
  probe.window().Focus();
  probe.window().PressKeys({"F1", "Return", "Escape", "alt+x", "shift+Tab", "Up", "a"});
  probe.window().PressKeys({"BackSpace", "Tab", "F10", "alt+n", "alt+1", "KP_Up", "Delete", "shift+a"});
  const std::vector<std::string> expected{
      "key 0 59", "key 13",   "key 27",   "key 0 45",  "key 0 15", "key 0 72", "key 97", "key 8",
      "key 9",    "key 0 68", "key 0 49", "key 0 120", "key 0 72", "key 0 83", "key 65",
  };
  for (const std::string& key : expected) EXPECT_EQ(probe.NextReport("key"), key);
  std::vector<std::string> rest;
  EXPECT_EQ(probe.Quit(rest), 0);
}

TEST_F(SdlWindowTest, OpensAtTheLargestWholeScaleUnderTheDefaultTitle) {
  ProbeSession probe(*x_, std::nullopt);  // found by the title "Tarvo"
  const Rect r = probe.window().Geometry();
  // 640 x 480 twice fits the 1280 x 1024 screen, three times does not.
  EXPECT_EQ(r.w, 1280);
  EXPECT_EQ(r.h, 960);
  std::vector<std::string> rest;
  EXPECT_EQ(probe.Quit(rest), 0);
}

struct PointerCase {
  int windowX, windowY;
  int screenX, screenY;
};

struct WindowCase {
  const char* name;
  int width, height;  // 0: as the window opened
  std::vector<PointerCase> clicks;
};

// Expected screen positions worked out by hand from the 4:3 picture inside
// each window and the pixel under the pointer's centre.
const std::vector<WindowCase> kWindowCases{
    {"DefaultSize", 0, 0, {{0, 0, 0, 0}, {201, 401, 100, 146}, {1279, 959, 639, 349}}},
    // 1024 x 768 picture with bars of 116 rows above and below.
    {"Letterbox", 1024, 1000, {{512, 500, 320, 175}, {100, 50, 62, 0}, {1023, 999, 639, 349}}},
    // 896 x 672 picture with bars of 152 columns left and right.
    {"Pillarbox", 1200, 672, {{600, 336, 320, 175}, {10, 10, 0, 5}, {1199, 671, 639, 349}}},
};

TEST_F(SdlWindowTest, PictureAndPointerFollowTheWindowSize) {
  ProbeSession probe(*x_, kTitle);
  const std::vector<std::uint8_t> picture = ProbePicture(0);
  for (const WindowCase& c : kWindowCases) {
    SCOPED_TRACE(c.name);
    if (c.width != 0) probe.MoveAndResize(0, 0, c.width, c.height);
    const Rect r = probe.window().Geometry();
    if (c.width != 0) {
      ASSERT_EQ((Size{r.w, r.h}), (Size{c.width, c.height}));
    }
    // Every window pixel in the EGA colour of its screen pixel, black bars.
    EXPECT_EQ(probe.window().WaitForPicture(picture), 0) << "window pixels differ";
    for (const PointerCase& p : c.clicks) {
      probe.window().ClickAt(p.windowX, p.windowY);
      const std::string at = std::to_string(p.screenX) + " " + std::to_string(p.screenY);
      EXPECT_EQ(probe.NextReport("mouse " + at + " 1"), "mouse " + at + " 1") << p.windowX << "," << p.windowY;
      EXPECT_EQ(probe.NextReport("mouse"), "mouse " + at + " 0") << p.windowX << "," << p.windowY;
    }
  }
  std::vector<std::string> rest;
  EXPECT_EQ(probe.Quit(rest), 0);
}

// The probe shows the driver's cursor once it has painted.
TEST_F(SdlWindowTest, OverTheWindowTheCursorIsTheArrowAtThePicturesScale) {
  ProbeSession probe(*x_, kTitle);
  const Rect r = probe.window().Geometry();
  x_->XdoTool({"mousemove", std::to_string(r.x + r.w / 2), std::to_string(r.y + r.h / 2)});
  const CursorImage arrow = ArrowCursorImage({r.w, r.h});
  CursorPixels shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    shown = CaptureCursor(x_->display());
    if (shown.argb == arrow.argb) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ((Size{shown.width, shown.height}), (Size{arrow.width, arrow.height}));
  EXPECT_EQ(shown.argb, arrow.argb);
  std::vector<std::string> rest;
  EXPECT_EQ(probe.Quit(rest), 0);
}

// A screen of 16 bits a pixel: the window's framebuffer is no longer 32-bit
// ARGB, so every colour is converted on the way in.
TEST_F(SdlWindowTest, OnASixteenBitScreenThePictureShowsInItsNearestColours) {
  XvfbSession x16(16);
  ProbeSession probe(x16, kTitle);
  EXPECT_EQ(probe.window().WaitForPicture(ProbePicture(0)), 0) << "window pixels differ";
  std::vector<std::string> rest;
  EXPECT_EQ(probe.Quit(rest), 0);
}

TEST_F(SdlWindowTest, KeyChangesReachTheScreen) {
  ProbeSession probe(*x_, kTitle);
  probe.window().Focus();
  probe.window().PressKeys({"x", "y", "z"});
  for (int i = 0; i < 3; ++i) probe.NextReport("key");
  EXPECT_EQ(probe.window().WaitForPicture(ProbePicture(3)), 0);
  std::vector<std::string> rest;
  EXPECT_EQ(probe.Quit(rest), 0);
}

TEST_F(SdlWindowTest, PrintScreenSavesTheFramebufferAndNeverReachesTheToolkit) {
  ProbeSession probe(*x_, kTitle);
  probe.window().Focus();
  probe.window().PressKeys({"Print", "F11"});
  std::vector<std::string> rest;
  ASSERT_EQ(probe.Quit(rest), 0);
  // The only key the probe read is the "q" that ended it.
  std::vector<std::string> keys;
  for (const std::string& line : rest) {
    if (line.rfind("key", 0) == 0) keys.push_back(line);
  }
  EXPECT_EQ(keys, std::vector<std::string>{"key 113"});

  IndexedImage shot;
  std::string error;
  ASSERT_TRUE(ReadPng(probe.workingDir() / "TARVO001.PNG", shot, error)) << error;
  EXPECT_EQ(shot.width, kScreenWidth);
  EXPECT_EQ(shot.height, kScreenHeight);
  EXPECT_EQ(shot.indices, ProbePicture(0));
  EXPECT_FALSE(std::filesystem::exists(probe.workingDir() / "TARVO002.PNG"));
}

TEST_F(SdlWindowTest, CloseButtonAsksTheProgramToExitWithAltX) {
  ProbeSession probe(*x_, kTitle);
  RequestClose(x_->display(), std::stoul(probe.window().id()));
  EXPECT_EQ(probe.NextReport("key"), "key 0 45");
  std::vector<std::string> rest;
  EXPECT_EQ(probe.Quit(rest), 0);
}

}  // namespace
}  // namespace tarvo::test
