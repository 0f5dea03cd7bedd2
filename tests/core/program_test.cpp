// The program's entry: an exception nobody expected ends the program with
// the screen closed, a message on standard error and code 1, while the
// test harness's own verdicts still reach the test.
#include "tarvo/core/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/headless_run.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/platform/platform.h"

namespace tarvo {
namespace {

using test::HeadlessRun;

TEST(RunProgram, AnUnexpectedExceptionEndsWithAMessageAndCodeOne) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    const char* message;
  };
  const Case cases[] = {
      {"a standard exception", [] { throw std::runtime_error("the disk caught fire"); },
       "The program stopped on an unexpected failure: the disk caught fire\n"},
      {"anything else", [] { throw 42; },
       "The program stopped on an unexpected failure: an exception of no known kind\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRun run;
    bool screenWasOpen = false;
    ::testing::internal::CaptureStderr();
    const int code = run.Run([&] {
      Application app;
      screenWasOpen = run.backend().screenOpen();
      c.fail();
    });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(screenWasOpen);
    EXPECT_FALSE(run.backend().screenOpen());
  }
}

TEST(RunProgram, TheHarnessesOwnVerdictPassesThrough) {
  HeadlessRun run;
  run.script().Unreachable("never");
  EXPECT_THROW(run.Run([] {
    Application app;
    PumpEvents();
  }),
               UnreachableStepReached);
}

// The about box names an installed program's README where its own prefix
// has it; a program that is not installed leaves that to the host.
TEST(RunProgram, AnInstalledProgramTellsWhereItsReadmeIs) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "opt/share/tarvo/ICONS");
  std::filesystem::create_directories(dir.path() / "opt/bin");
  for (const auto& [program, address] : {std::pair{dir.path() / "opt/bin/themeedit",
                                                   "file://" + (dir.path() / "opt/share/doc/tarvo/README.md").string()},
                                         std::pair{dir.path() / "themeedit", std::string()}}) {
    SCOPED_TRACE(program);
    HeadlessBackend backend;
    std::string told;
    EXPECT_EQ(RunProgram(backend, DriveLayout{dir.path(), dir.path(), program},
                         [&] { told = CurrentPlatform().host().ReadmeAddress(); }),
              0);
    EXPECT_EQ(told, address);
  }
}

}  // namespace
}  // namespace tarvo
