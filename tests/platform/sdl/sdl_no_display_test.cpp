// Without a display a toolkit program prints the graphics error, as one
// finished line, and ends with code 1, instead of running in SDL's
// invisible offscreen window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/headless_run.h"
#include "support/named_case.h"

namespace tarvo::test {
namespace {

struct NoDisplayCase {
  const char* name;
  const char* program;
  const char* videoDriver;  // nullptr: SDL's own choice
};

class NoDisplayTest : public CaseTest<NoDisplayCase> {};

TEST_P(NoDisplayTest, PrintsTheGraphicsErrorAndEndsWithCodeOne) {
  const NoDisplayCase& c = GetParam();
  Environment environment = Environment::Inherited();
  environment.Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Set("SDL_AUDIODRIVER", "dummy");
  if (c.videoDriver != nullptr) {
    environment.Set("SDL_VIDEODRIVER", c.videoDriver);
  } else {
    environment.Unset("SDL_VIDEODRIVER");
  }
  TempDir dir;
  const CommandResult result = RunCommand({c.program}, environment, milliseconds(20000), dir.path());
  EXPECT_EQ(result.exitCode, 1);
  const std::string prefix = "Graphics error: ";
  ASSERT_EQ(result.output.rfind(prefix, 0), 0u) << result.output;
  EXPECT_GT(result.output.size(), prefix.size() + 1) << "no reason given";
  // The program's one line, which the window's host finishes for the
  // terminal.
  EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << result.output;
  if (c.videoDriver != nullptr) {
    EXPECT_NE(result.output.find(c.videoDriver), std::string::npos) << result.output;
  }
  // It stopped before the start-up made its directories.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "CONFIG"));
}

INSTANTIATE_TEST_SUITE_P(Programs, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"Probe", TARVO_SDL_PROBE, nullptr},
                                           NoDisplayCase{"ThemeEditor", TARVO_THEMEEDIT, nullptr},
                                           NoDisplayCase{"ProbeOffscreen", TARVO_SDL_PROBE, "offscreen"},
                                           NoDisplayCase{"ProbeDummy", TARVO_SDL_PROBE, "dummy"}),
                         CaseName());

}  // namespace
}  // namespace tarvo::test
