// The theme editor in a real (virtual) X window, driven by real input: it
// starts in a fresh program directory showing the same main window as its
// golden picture, a swatch click and Save as under a typed name write the
// 68-byte theme file, and the window's close button ends it with code 0.
// Waiting for the user, on its main window or in a message box after its
// beep, it is not woken at all, and the next key still counts. SIGTERM and
// SIGHUP ask about unsaved changes as the close button does, a second
// signal ends it at once, and its window destroyed under it ends it with
// code 0.
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX, declared here

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_places.h"
#include "process_wakeups.h"
#include "program_window.h"
#include "support/child_process.h"
#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/test_data.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/images/png_io.h"
#include "tarvo/platform/screen/palette.h"
#include "tarvo/platform/screen/surface.h"
#include "tarvo/platform/sdl/sdl_window_geometry.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

constexpr milliseconds kFileTimeout{5000};
constexpr milliseconds kExitTimeout{10000};
// Long enough for the program to finish what the last input started (a
// beep lets its audio device go half a second later).
constexpr milliseconds kSettle{1000};
constexpr milliseconds kSettleTimeout{10000};
constexpr milliseconds kIdleSpell{3000};

std::vector<std::uint8_t> Golden(const char* name) {
  IndexedImage golden;
  std::string error;
  if (!ReadPng(GoldenFile(name), golden, error)) ADD_FAILURE() << error;
  return golden.indices;
}

class ThemeEditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = XvfbSession::MissingTools();
    if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
    x_ = std::make_unique<XvfbSession>();
  }

  // Starts the editor in a fresh program directory, its sounds on when
  // asked, and waits until its window shows the first screen.
  void Start(bool soundOn = false, const Environment* environment = nullptr) {
    const fs::path program = programDir_.path() / "themeedit";
    fs::copy_file(TARVO_THEMEEDIT, program);
    fs::copy(RuntimeDir() / "ICONS", programDir_.path() / "ICONS");
    if (soundOn) {
      fs::create_directory(programDir_.path() / "CONFIG");
      const char config[10] = {1};  // sounds on, no theme named
      std::ofstream(programDir_.path() / "CONFIG" / "SYSTEM.BIN", std::ios::binary).write(config, sizeof config);
    }
    editor_ = std::make_unique<ChildProcess>(std::vector<std::string>{program.string()},
                                             environment != nullptr ? *environment : x_->ClientEnvironment(),
                                             programDir_.path());
    window_ = std::make_unique<ProgramWindow>(*x_, "Theme Editor");
    MovePointerAway();
    EXPECT_EQ(window_->WaitForPicture(Golden("editor_start")), 0) << "window pixels differing from editor_start";
  }

  // A colour changed (the third object's, as the golden question shows
  // it), so that leaving asks first.
  void ChangeSomething() const {
    window_->Focus();
    window_->PressKeys({"alt+b", "Down", "Down", "Return"});
    window_->ClickScreenPixel(test::SwatchCentre(14).x, test::SwatchCentre(14).y);
  }

  // Below the window, so that no cursor covers the picture.
  void MovePointerAway() const { x_->XdoTool({"mousemove", "0", std::to_string(XvfbSession::kHeight - 1)}); }

  // Once the program has settled, a spell of waiting for the user in
  // which it must not wake at all: there is nothing it could do.
  void ExpectNoWakeupsWhileIdle() const {
    ASSERT_TRUE(WaitUntilQuiet(editor_->pid(), kSettle, kSettleTimeout)) << "it kept waking with nothing to do";
    const SleepCounts before = ReadSleepCounts(editor_->pid());
    std::this_thread::sleep_for(kIdleSpell);
    EXPECT_EQ(WakeupsBetween(before, ReadSleepCounts(editor_->pid())), 0);
  }

  std::unique_ptr<XvfbSession> x_;
  TempDir programDir_;
  std::unique_ptr<ChildProcess> editor_;
  std::unique_ptr<ProgramWindow> window_;
};

TEST_F(ThemeEditorWindow, ClickASwatchSaveUnderANewNameAndLeave) {
  Start();
  for (const char* dir : {"CONFIG", "ICONS", "THEMES"}) EXPECT_TRUE(fs::is_directory(programDir_.path() / dir)) << dir;

  window_->Focus();
  const ScreenPoint lightRed = test::SwatchCentre(12);  // for the Desktop
  window_->ClickScreenPixel(lightRed.x, lightRed.y);
  SaveThemeAs(*x_, *window_, "xvfb");

  std::vector<std::uint8_t> expected = {12, 0, 0, 0,  3, 0, 3, 0, 15, 0, 0, 0,  0,
                                        0,  1, 0, 15, 0, 7, 0, 8, 0,  1, 0, 15, 0};
  expected.resize(68, 0);  // no name, no author
  EXPECT_EQ(HostFileBytesOnceThere(programDir_.path() / "THEMES" / "XVFB.BIN", kFileTimeout), expected);

  // Saved: the window's close button ends the program without a question.
  RequestClose(x_->display(), std::stoul(window_->id()));
  EXPECT_EQ(editor_->Wait(kExitTimeout), 0);
}

// Asked to, it reports every frame it sends with the rectangles sent: the
// whole window first, then for a colour change the swatches and the
// preview, never the command bar or the object button.
TEST_F(ThemeEditorWindow, ReportsTheRectanglesOfEachFrameItSends) {
  const Environment reporting = x_->ClientEnvironment().Set("TARVO_REPORT_PRESENTS", "1");
  Start(false, &reporting);
  const Rect window = window_->Geometry();
  const std::string whole = "shown 0,0," + std::to_string(window.w) + "," + std::to_string(window.h);
  EXPECT_EQ(editor_->ReadLine(kFileTimeout), whole);
  while (editor_->ReadLine(kSettle)) {
  }
  const ScreenPoint lightRed = test::SwatchCentre(12);
  window_->ClickScreenPixel(lightRed.x, lightRed.y);
  const std::optional<std::string> frame = editor_->ReadLine(kFileTimeout);
  ASSERT_TRUE(frame);
  std::istringstream sent(frame->substr(frame->find(' ') + 1));
  // The window pixel under the middle of a screen pixel.
  const auto windowPixel = [&](ScreenPoint p) {
    const Rect picture = PictureRect({window.w, window.h});
    return std::pair{picture.x + (2 * p.x + 1) * picture.w / (2 * kScreenWidth),
                     picture.y + (2 * p.y + 1) * picture.h / (2 * kScreenHeight)};
  };
  std::vector<Rect> rects;
  for (std::string item; sent >> item;) {
    Rect r;
    ASSERT_EQ(std::sscanf(item.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h), 4) << *frame;
    rects.push_back(r);
  }
  const auto wasSent = [&](ScreenPoint point) {
    const std::pair<int, int> pixel = windowPixel(point);
    const int x = pixel.first;
    const int y = pixel.second;
    return std::any_of(rects.begin(), rects.end(),
                       [&](const Rect& r) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; });
  };
  // The new swatch, the Desktop's old one (9), the preview's desktop.
  for (const ScreenPoint point : {lightRed, test::SwatchCentre(9), ScreenPoint{100, 250}}) {
    EXPECT_TRUE(wasSent(point)) << point.x << "," << point.y << " not in " << *frame;
  }
  for (const ScreenPoint point : {test::kObjectButton, test::kNameBox, test::kNewButton, test::SwatchCentre(3)}) {
    EXPECT_FALSE(wasSent(point)) << point.x << "," << point.y << " in " << *frame;
  }
}

TEST_F(ThemeEditorWindow, IdleItIsNeverWokenAndTheNextKeyStillCounts) {
  Start();
  ExpectNoWakeupsWhileIdle();
  window_->Focus();
  window_->PressKeys({"alt+x"});  // nothing changed: no question
  EXPECT_EQ(editor_->Wait(kExitTimeout), 0);
}

// What a desktop shows of the window: the editor's own icon, and the class
// by which its desktop entry (StartupWMClass) finds the running program.
TEST_F(ThemeEditorWindow, WearsItsIconAndTheClassItsDesktopEntryNames) {
  Start();
  std::ifstream iconFile(RuntimeDir() / "ICONS" / "THEMES.BIN", std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(iconFile), {}};
  ASSERT_TRUE(ReadImageHeader(file).has_value());
  std::vector<std::uint8_t> indices(32 * 32);
  DecodeImage(file, indices);
  std::vector<std::uint32_t> expected;
  for (std::uint8_t i : indices) {
    const Rgb c = kEgaPalette[i];
    expected.push_back(0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
  }
  const WindowIcon icon = ReadWindowIcon(x_->display(), std::stoul(window_->id()));
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  EXPECT_EQ(icon.argb, expected);

  std::ifstream entry(SourceDir().parent_path() / "packaging" / "tarvo-themeedit.desktop");
  std::string startupClass;
  for (std::string line; std::getline(entry, line);) {
    if (line.rfind("StartupWMClass=", 0) == 0) startupClass = line.substr(line.find('=') + 1);
  }
  EXPECT_FALSE(startupClass.empty()) << "the desktop entry names no StartupWMClass";
  EXPECT_EQ(WindowClass(x_->display(), std::stoul(window_->id())), startupClass);
}

// The message box beeps as it opens; the audio device it opened must not
// keep the program busy while the question waits for an answer.
TEST_F(ThemeEditorWindow, AfterTheBeepOfAQuestionItIdlesToo) {
  Start(true);
  ChangeSomething();
  window_->PressKeys({"alt+o"});  // unsaved changes: a question
  MovePointerAway();
  ASSERT_EQ(window_->WaitForPicture(Golden("editor_unsaved_question")), 0)
      << "window pixels differing from editor_unsaved_question";
  ExpectNoWakeupsWhileIdle();
}

TEST_F(ThemeEditorWindow, SigtermAsksAboutUnsavedChangesAndASecondOneEndsIt) {
  Start();
  ChangeSomething();
  ::kill(editor_->pid(), SIGTERM);
  MovePointerAway();
  EXPECT_EQ(window_->WaitForPicture(Golden("editor_unsaved_question")), 0)
      << "window pixels differing from editor_unsaved_question";
  EXPECT_FALSE(editor_->Wait(milliseconds{0}).has_value()) << "it ended without asking";
  ::kill(editor_->pid(), SIGTERM);
  EXPECT_EQ(editor_->Wait(kExitTimeout), 128 + SIGTERM);
}

TEST_F(ThemeEditorWindow, SighupAsksTooAndDiscardEndsIt) {
  Start();
  ChangeSomething();
  ::kill(editor_->pid(), SIGHUP);
  MovePointerAway();
  ASSERT_EQ(window_->WaitForPicture(Golden("editor_unsaved_question")), 0)
      << "window pixels differing from editor_unsaved_question";
  window_->PressKeys({"alt+i"});  // Discard
  EXPECT_EQ(editor_->Wait(kExitTimeout), 0);
  EXPECT_TRUE(fs::is_empty(programDir_.path() / "THEMES"));
}

// No window is left to ask in: the edit is lost, but the program ends as
// if it had quit, and leaves nothing half-written.
TEST_F(ThemeEditorWindow, ItsWindowDestroyedUnderItEndsItWithCodeZero) {
  Start();
  ChangeSomething();
  x_->XdoTool({"windowclose", window_->id()});
  EXPECT_EQ(editor_->Wait(kExitTimeout), 0);
  EXPECT_TRUE(fs::is_empty(programDir_.path() / "THEMES"));
}

}  // namespace
}  // namespace tarvo::test
