/*
 * Drives a real Application on the headless platform and checks its life from construction to
 * teardown. A test prepares files and scripted input first, passes a body to HeadlessRun::Run,
 * which gives back the exit code, and then reads what the backend recorded. Handlers and
 * FakeWindow append to one log owned by the test, so a single list comparison proves both which
 * calls happened and in what order. The icon and ConsolePrint tests use the same pattern, with the
 * backend's icon and console text as the evidence.
 */
#include "tarvo/core/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/platform.h"

namespace tarvo {
namespace {

using test::HeadlessRun;

// Stands in for a window: records each run and each destruction, and lets
// the test decide what a run does.
class FakeWindow : public ModalWindow {
 public:
  // Keeps a reference to log, which must therefore outlive the window. The tests declare it
  // outside the body given to Run, because the destructor still writes to it.
  FakeWindow(std::string name, std::vector<std::string>& log, std::function<void()> onExecute = {})
      : name_(std::move(name)), log_(log), onExecute_(std::move(onExecute)) {}
  ~FakeWindow() override {
    // Records the global state at the moment of destruction, which shows whether the windows go
    // before the mouse and the screen do.
    log_.push_back("destroy " + name_ + (mouse.present ? " (mouse on)" : " (mouse off)") +
                   (CurrentPlatform().SurfaceOpen() ? " (screen open)" : ""));
  }
  void Execute() override {
    log_.push_back("execute " + name_);
    if (onExecute_) onExecute_();
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  std::function<void()> onExecute_;
};

TEST(Application, WithoutWindowsRunShowsCursorCallsHandlersAndQuitsWithZero) {
  HeadlessRun run;
  std::vector<std::string> log;
  const int code = run.Run([&] {
    Application app;
    app.onStart = [&](Application&) {
      // The test never calls mouse.Show, so a visible cursor here proves that Run shows it before
      // calling onStart.
      log.emplace_back(mouse.visible ? "start, cursor shown" : "start, cursor hidden");
    };
    app.onExit = [&](Application&) { log.emplace_back("exit"); };
    app.Run();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"start, cursor shown", "exit"}));
  EXPECT_FALSE(run.backend().screenOpen());
  for (const char* dir : {"CONFIG", "ICONS", "THEMES"}) EXPECT_TRUE(std::filesystem::is_directory(run.root() / dir));
}

TEST(Application, LastRegisteredWindowRunsAndAllAreDestroyedBeforeTheMouseAndScreen) {
  HeadlessRun run;
  std::vector<std::string> log;
  const int code = run.Run([&] {
    Application app;
    app.exitCode = 7;
    app.onExit = [&](Application&) { log.emplace_back("exit"); };
    app.AddWindow(std::make_unique<FakeWindow>("first", log));
    // Declared after app and so gone before the windows are destroyed; this works because only
    // Execute touches it.
    int runs = 0;
    app.AddWindow(std::make_unique<FakeWindow>("second", log, [&] {
      // A closed window is simply executed again.
      if (++runs == 2) app.Quit();
    }));
    app.Run();
  });
  EXPECT_EQ(code, 7);
  // The first run of "second" leaves runs at 1 and does not quit, so the same window runs again;
  // the second run reaches 2 and quits. "first" is never executed. onExit comes while both windows
  // still exist, and they are then destroyed in the reverse order of adding.
  EXPECT_EQ(log, (std::vector<std::string>{"execute second", "execute second", "exit",
                                           "destroy second (mouse on) (screen open)",
                                           "destroy first (mouse on) (screen open)"}));
  EXPECT_FALSE(run.backend().screenOpen());
}

TEST(Application, GraphicsFailurePrintsTheReasonWithoutLineBreakAndCreatesNothing) {
  HeadlessBackend::Options options;
  options.screenFails = true;
  options.failureReason = "No available video device";
  HeadlessRun run(options);
  bool constructed = false;
  const int code = run.Run([&] {
    Application app;
    // Reached only if the constructor returns, so the flag tells a failed start from a body that
    // ran on.
    constructed = true;
  });
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(constructed);
  EXPECT_EQ(run.backend().console(), "Graphics error: No available video device");
  for (const char* dir : {"CONFIG", "ICONS", "THEMES"}) EXPECT_FALSE(std::filesystem::exists(run.root() / dir));
}

TEST(Application, DirectoriesGoToTheCurrentDirectoryFilesComeFromTheProgramDirectory) {
  HeadlessRun run;
  std::filesystem::create_directories(run.root() / "WORK");
  // All 68 bytes are 4, so any 16-bit colour word read from this file is 0x0404, whichever byte
  // comes first.
  run.WriteFile("THEMES/DEFAULT.BIN", std::vector<std::uint8_t>(68, 4));
  run.SetWorkingDir(run.root() / "WORK");
  run.Run([&] {
    Application app;
    EXPECT_EQ(ProgramDir(), "C:\\");
    EXPECT_EQ(activeTheme[kWindowColour], 0x0404);
  });
  // THEMES is left out because WriteFile has already made it in the root.
  for (const char* dir : {"CONFIG", "ICONS"}) {
    EXPECT_TRUE(std::filesystem::is_directory(run.root() / "WORK" / dir));
    EXPECT_FALSE(std::filesystem::exists(run.root() / dir));
  }
  EXPECT_TRUE(std::filesystem::is_directory(run.root() / "WORK/THEMES"));
}

TEST(Application, WithoutMouseDriverTheMouseStaysAbsent) {
  HeadlessBackend::Options options;
  options.mouse = false;
  HeadlessRun run(options);
  run.script().Click(100, 100);
  run.Run([&] {
    Application app;
    // Without a driver, Show must leave the cursor hidden and the scripted click at 100, 100 must
    // leave position and buttons at zero.
    EXPECT_EQ(mouse.present, 0);
    mouse.Show();
    EXPECT_EQ(mouse.visible, 0);
    PumpEvents();
    PumpEvents();
    PumpEvents();
    EXPECT_EQ(mouse.x, 0);
    EXPECT_EQ(mouse.buttons, 0);
  });
}

// The first thing a new program does, done outside the entry, says how to
// do it right instead of failing somewhere inside.
TEST(Application, ConstructedWithNoPlatformRunningSaysWhereItBelongs) {
  // A platform left running would defeat the test, so it stops here in that case.
  ASSERT_FALSE(PlatformRunning());
  try {
    Application app;
    FAIL() << "constructed with no platform";
  } catch (const std::logic_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("tarvo::RunMain (tarvo/entry/run_main.h)"), std::string::npos) << message;
    EXPECT_NE(message.find("tarvo::HeadlessRun::Run"), std::string::npos) << message;
  }
}

// 32 x 32 palette numbers in stripes, every colour in every row.
std::vector<std::uint8_t> StripedIcon() {
  std::vector<std::uint8_t> pixels(32 * 32);
  // Each row starts one colour later than the row above: pixel 32, the first of row 1, is (32 + 1)
  // % 16 = 1, where row 0 starts with 0. Swapped neighbouring rows or a wrong row length would
  // therefore show.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i + i / 32) % 16);
  return pixels;
}

// The window wears the icon the application names, read when Run starts.
std::vector<std::uint8_t> IconShownFor(const char* iconName, const std::vector<std::uint8_t>& iconFile) {
  HeadlessRun run;
  run.WriteFile("ICONS/SAMPLE.BIN", iconFile);
  run.Run([&] {
    Application app;
    app.icon = iconName;
    app.Run();
  });
  // An empty result is a valid answer, meaning that no icon was shown, so the width is checked
  // only when there is one.
  if (!run.backend().icon().empty()) {
    EXPECT_EQ(run.backend().iconWidth(), 32);
  }
  return run.backend().icon();
}

TEST(Application, RunShowsTheIconOnTheWindowFromAnIconFileOf32By32) {
  const std::vector<std::uint8_t> pixels = StripedIcon();
  const std::vector<std::uint8_t> file = EncodeImage(32, 32, pixels);
  ASSERT_EQ(file.size(), 518u);
  EXPECT_EQ(IconShownFor("SAMPLE", file), pixels);
  EXPECT_EQ(IconShownFor("sample", file), pixels) << "names match in any case";
  EXPECT_TRUE(IconShownFor("", file).empty());
  EXPECT_TRUE(IconShownFor("OTHER", file).empty());
  // Of the right size but another shape, or one byte over.
  const std::vector<std::uint8_t> wide = EncodeImage(64, 16, std::vector<std::uint8_t>(64 * 16, 4));
  // 64 x 16 and 32 x 32 are both 1024 pixels and give files of equal length, so only the stored
  // dimensions can make the reader refuse this one.
  ASSERT_EQ(wide.size(), 518u);
  EXPECT_TRUE(IconShownFor("SAMPLE", wide).empty());
  std::vector<std::uint8_t> longer = file;
  longer.push_back(0);
  EXPECT_TRUE(IconShownFor("SAMPLE", longer).empty());
}

// The dollar sign ends the text and is not printed: "two$" gives "two", and "three$four" loses
// "four".
TEST(ConsolePrint, StopsAtDollarAndAddsNoLineBreak) {
  HeadlessRun run;
  run.Run([] {
    ConsolePrint("");
    ConsolePrint("one ");
    ConsolePrint("two$");
    ConsolePrint("three$four");
  });
  EXPECT_EQ(run.backend().console(), "one twothree");
}

}  // namespace
}  // namespace tarvo
