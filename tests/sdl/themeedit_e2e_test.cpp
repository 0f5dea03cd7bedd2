// The theme editor's start-up in a real (virtual) X window: with no window
// of its own yet it opens the screen, creates its three directories in the
// current directory and ends with code 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "support/headless_run.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

constexpr milliseconds kRunTimeout{20000};

TEST(ThemeEditorWindow, StartsCreatesItsDirectoriesInTheCurrentDirectoryAndEndsWithZero) {
  const std::string missing = XvfbSession::MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  XvfbSession x;
  TempDir programDir;
  const auto program = programDir.path() / "themeedit";
  std::filesystem::copy_file(TARVO_THEMEEDIT, program);
  // Started from a directory inside its own, as the DOS drive sees it.
  const auto workingDir = programDir.path() / "WORK";
  std::filesystem::create_directory(workingDir);

  Environment environment = x.ClientEnvironment();
  environment.Set("SDL_AUDIODRIVER", "dummy");
  environment.Set("LSAN_OPTIONS", "suppressions=" TARVO_LSAN_SUPPRESSIONS ":print_suppressions=0");
  const CommandResult result = RunCommand({program.string()}, environment, kRunTimeout, workingDir);

  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output, "");
  for (const char* dir : {"CONFIG", "ICONS", "THEMES"}) {
    EXPECT_TRUE(std::filesystem::is_directory(workingDir / dir)) << dir;
    EXPECT_FALSE(std::filesystem::exists(programDir.path() / dir)) << dir;
  }
}

}  // namespace
}  // namespace tarvo::test
