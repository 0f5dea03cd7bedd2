/*
 * Runs small programs on the headless platform against scripted input and checks when each step is
 * taken. A step comes due only when the program reads or pumps events, so the order of calls in a
 * body decides which step it meets. A script that ends or cannot go on shows as an exception out
 * of Run, which the tests catch to look at its message.
 */
#include "tarvo/platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/platform.h"

namespace tarvo {
namespace {

using test::HeadlessRun;

TEST(HeadlessScript, RunningDryWhileWaitingFailsAtOnceNamingTheLastStep) {
  HeadlessRun run;
  // Three steps: the key, then Press as a move and a press. The body takes all of them, so the
  // wait for the release finds none left.
  run.script().Key("q").Press(10, 10);
  try {
    run.Run([] {
      Application app;
      ReadKey();
      PumpEvents();              // the move
      PumpEvents();              // the press
      WaitForButtonsReleased();  // nobody will ever release it
    });
    FAIL() << "the run should not end normally";
  } catch (const ScriptExhausted& error) {
    EXPECT_NE(std::string(error.what()).find("step 3 (buttons 1)"), std::string::npos) << error.what();
  }
  // A bound on the turns shows that the wait gave up instead of spinning.
  EXPECT_LT(run.backend().pumpTurns(), 100u);
}

TEST(HeadlessScript, AnUnreachableStepFailsTheRunOnlyWhenTheProgramWaitsThere) {
  // Makes a program that reads the given number of keys: one read stops short of the unreachable
  // step, two run into it.
  const auto body = [](int keys) {
    return [keys] {
      Application app;
      for (int i = 0; i < keys; ++i) CurrentPlatform().ReadChar();
    };
  };
  {
    HeadlessRun run;
    run.script().Key("a").Unreachable("after a");
    EXPECT_EQ(run.Run(body(1)), 0);
  }
  HeadlessRun run;
  run.script().Key("a").Unreachable("after a");
  try {
    run.Run(body(2));
    FAIL() << "the second read reached the unreachable step";
  } catch (const UnreachableStepReached& error) {
    EXPECT_NE(std::string(error.what()).find("after a"), std::string::npos) << error.what();
  }
}

TEST(HeadlessScript, ChecksRunWhenTheProgramWaitsAndDeliverNothing) {
  HeadlessRun run;
  // No button state is -1, so the 0 expected at the end proves both that the check ran and that it
  // ran before the press.
  int seen = -1;
  run.script().Key("a").Check([&] { seen = mouse.buttons; }).Buttons(kLeftButton).Release();
  run.Run([] {
    Application app;
    EXPECT_EQ(ReadKey(), "a");
    PumpEvents();  // the check, then the press
    EXPECT_EQ(mouse.buttons, 1);
    WaitForButtonsReleased();
  });
  EXPECT_EQ(seen, 0);
}

TEST(HeadlessScript, SavesTheScreenAsPng) {
  HeadlessRun run;
  const auto file = run.root() / "shot.png";
  run.script().SaveScreen(file);
  run.Run([] {
    Application app;
    Screen().SetFillStyle(kSolidPattern, kBrown);
    Screen().Bar(0, 0, 9, 9);
    // The script gets its turn here, after the bar is drawn.
    PumpEvents();
  });
  ASSERT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tarvo
