/*
 * Runs a program through the shell with its output sent to files, then turns the exit status and
 * those files into a ToolRun, which ExpectOutcome checks against a CommandCase.
 */
#include "support/tool_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/host_files.h"
#include "support/test_data.h"

namespace tarvo::test {

namespace {

std::string TakeText(const std::filesystem::path& file) {
  std::string text = HostFileText(file);
  // Removed so that the capture does not show up when the test looks through its directory.
  std::filesystem::remove(file);
  return text;
}

}  // namespace

ToolRun RunBuiltProgram(const std::string& program, const std::filesystem::path& dir, const std::string& arguments,
                        const std::string& prelude, const std::string& stdoutRedirection) {
  const std::filesystem::path out = dir / ".stdout.txt";
  const std::filesystem::path err = dir / ".stderr.txt";
  // The paths are quoted, but prelude and arguments are not, so the shell still expands and splits
  // them. With && a failed cd keeps the program from running in the wrong directory.
  const std::string command =
      "cd '" + dir.string() + "' && " + prelude + "'" + (RuntimeDir() / program).string() + "' " + arguments + " " +
      (stdoutRedirection.empty() ? ">'" + out.string() + "'" : stdoutRedirection) + " 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status)) << command;
  return {WEXITSTATUS(status), stdoutRedirection.empty() ? TakeText(out) : "", TakeText(err)};
}

void ExpectOutcome(const ToolRun& run, const CommandCase& c, const std::string& program) {
  const std::string called = program + " " + c.arguments;
  EXPECT_EQ(run.exitCode, c.exitCode) << called << "\n" << run.err;
  // An empty expected text is found at position 0, so it accepts any output.
  EXPECT_NE(run.out.find(c.stdoutHas), std::string::npos) << called << "\n" << run.out;
  EXPECT_NE(run.err.find(c.stderrHas), std::string::npos) << called << "\n" << run.err;
  if (c.exitCode == 2) {
    EXPECT_NE(run.err.find("Try '" + program + " --help'."), std::string::npos) << called;
  }
  if (c.exitCode == 0) {
    EXPECT_EQ(run.err, "") << called;
  }
}

}  // namespace tarvo::test
