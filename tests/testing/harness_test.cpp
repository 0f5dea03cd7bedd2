// The SDK's harness as a program's test uses it: RunAsTest's verdict, the
// golden comparison's outcomes, and the program data beside the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/headless_run.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/testing/screen_checks.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// Each case scripts one check and then Escape, which ends the program's loop. The second case has
// matching exit codes, so its verdict of 1 comes from the check alone; the third has a check that
// holds, so there the exit code decides.
TEST(Harness, RunAsTestPassesOnlyAProgramThatEndsAsExpectedWithEveryCheckHeld) {
  struct Case {
    const char* what;
    bool checkHolds;
    int exitCode;
    int expectedExit;
    int verdict;
    const char* says;
  };
  const Case cases[] = {
      {"all well", true, 0, 0, 0, "passed\n"},
      {"a failed check", false, 0, 0, 1, "FAILED: the sky is green, at the script's step 1 (the sky)\n"},
      {"another exit code", true, 3, 0, 1, "FAILED: the program ended with 3 instead of 0\n"},
      {"the exit code asked for", true, 3, 3, 0, "passed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tarvo::HeadlessRun run;
    // The check is the script's first step and "the sky" is its label, which is where "step 1 (the
    // sky)" in the expected failure comes from.
    run.script().Check([&] { Require(c.checkHolds, "the sky is green"); }, "the sky").Key("\x1B");
    ::testing::internal::CaptureStdout();
    const int verdict = run.RunAsTest(
        [&] {
          Application app;
          app.exitCode = static_cast<std::uint8_t>(c.exitCode);
          while (ReadKey() != "\x1B") PumpEvents();
          app.Quit();
        },
        c.expectedExit);
    // This also ends the capture. It has to happen in every round, as gtest allows only one
    // capture of standard output at a time.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.says);
    EXPECT_EQ(verdict, c.verdict);
  }
}

// A 2 x 1 picture: one pixel of the screen's colour 0, one of colour 4.
IndexedImage TwoPixels(std::uint8_t second) { return {2, 1, {0, second}}; }

// The steps share one file and depend on their order: it is missing at first, the rewrite creates
// it, and the later comparisons read it.
TEST(Harness, CompareWithGoldenSaysSameDifferentMissingOrRewritten) {
  TempDir dir;
  const fs::path golden = dir.path() / "pair.png";
  // A value inherited from the caller's environment would turn the comparison into a rewrite.
  ASSERT_EQ(unsetenv("TARVO_UPDATE_GOLDEN"), 0);
  EXPECT_EQ(CompareWithGolden(golden, TwoPixels(4)).kind, GoldenOutcome::Kind::kMissing);

  ASSERT_EQ(setenv("TARVO_UPDATE_GOLDEN", "1", 1), 0);
  EXPECT_EQ(CompareWithGolden(golden, TwoPixels(4)).kind, GoldenOutcome::Kind::kRewritten);
  ASSERT_EQ(unsetenv("TARVO_UPDATE_GOLDEN"), 0);

  EXPECT_EQ(CompareWithGolden(golden, TwoPixels(4)).kind, GoldenOutcome::Kind::kSame);
  const fs::path workingDir = fs::current_path();
  // A mismatch writes its actual picture to the working directory, so the test moves into its own
  // directory for that call.
  fs::current_path(dir.path());
  const GoldenOutcome different = CompareWithGolden(golden, TwoPixels(5));
  fs::current_path(workingDir);
  EXPECT_EQ(different.kind, GoldenOutcome::Kind::kDifferent);
  // The pictures differ in their second pixel only, index 1 of a row 2 wide, hence (1, 0).
  EXPECT_NE(different.message.find("pixel (1, 0) is colour 5 instead of 4"), std::string::npos) << different.message;
  EXPECT_TRUE(fs::exists(dir.path() / "pair.actual.png"));
  EXPECT_EQ(PictureDifference(TwoPixels(4), {1, 1, {0}}), "size 1 x 1 instead of 2 x 1");
}

// The first check must pass on the untouched screen, so that the failure can only come from the
// one pixel the second check draws.
TEST(Harness, RequireScreenFailsTheRunOnAScreenThatDiffers) {
  TempDir dir;
  const fs::path golden = dir.path() / "black.png";
  ASSERT_EQ(unsetenv("TARVO_UPDATE_GOLDEN"), 0);
  std::string error;
  IndexedImage black{kScreenWidth, kScreenHeight, std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, 0)};
  ASSERT_TRUE(WritePng(golden, black, error)) << error;
  const fs::path workingDir = fs::current_path();
  fs::current_path(dir.path());
  tarvo::HeadlessRun run;
  // Set by the comma expression after RequireScreen returns; it stays false if that call throws.
  bool sameBefore = false;
  run.script()
      .Check([&] { RequireScreen(golden), sameBefore = true; }, "black")
      .Check([&] { Screen().PutPixel(0, 0, 15), RequireScreen(golden); }, "one white pixel");
  // The program's loop has no exit of its own: the failing check's exception is what ends the run.
  // EXPECT_THROW catches it, so the working directory below is still restored.
  EXPECT_THROW(run.Run([] {
    Application app;
    for (;;) ReadKey(), PumpEvents();
  }),
               CheckFailure);
  fs::current_path(workingDir);
  EXPECT_TRUE(sameBefore);
}

}  // namespace
}  // namespace tarvo::test
