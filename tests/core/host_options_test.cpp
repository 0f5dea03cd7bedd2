// The programs' host options, through the built programs: help and version
// end them at once, a wrong option or argument is a usage error, and a
// drive that is not there ends them before any window opens.
#include "tarvo/core/host_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/headless_run.h"
#include "support/tool_run.h"

namespace tarvo {
namespace {

TEST(HostOptions, HelpVersionAndUsageErrorsEndTheProgramsBeforeAWindowOpens) {
  test::TempDir dir;
  const test::CommandCase cases[] = {
      {"--help", 0, "Usage: PROGRAM [--drive DIR]\n", ""},
      {"-h", 0, "~/.local/share/tarvo", ""},
      {"--version", 0, "PROGRAM 2.0 (Tarvo UI Library)\n", ""},
      {"--fullscreen", 2, "", "PROGRAM: unknown option '--fullscreen'\nTry 'PROGRAM --help'.\n"},
      {"THEMES", 2, "", "PROGRAM: the program takes no arguments, not 'THEMES'\n"},
      {"--drive", 2, "", "PROGRAM: --drive needs a directory\n"},
      {"--drive=", 2, "", "PROGRAM: --drive needs a directory\n"},
      {"--drive nowhere", 1, "", "PROGRAM: nowhere: no such directory\n"},
      {"--drive=nowhere", 1, "", "PROGRAM: nowhere: no such directory\n"},
      {"--drive a-file", 1, "", "PROGRAM: a-file: not a directory\n"},
  };
  std::ofstream(dir.path() / "a-file") << "no directory";
  for (const std::string program : {"themeedit", "tarvo-gallery"}) {
    const auto named = [&](std::string text) {
      for (std::size_t at; (at = text.find("PROGRAM")) != std::string::npos;) text.replace(at, 7, program);
      return text;
    };
    for (const test::CommandCase& c : cases) {
      const test::ToolRun run = test::RunBuiltProgram(program, dir.path(), c.arguments, "DISPLAY= ");
      test::ExpectOutcome(run, {c.arguments, c.exitCode, named(c.stdoutHas), named(c.stderrHas)}, program);
    }
  }
}

// A program built on the library says its own version and the library's.
TEST(HostOptions, AProgramsOwnVersionComesBeforeTheLibrarys) {
  const std::string_view version[] = {"--version"};
  DriveLayout layout;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(ReadHostOptions(version, {"hello", "Says hello.", "1.4"}, layout, out, err), 0);
  EXPECT_EQ(out.str(), "hello 1.4 (Tarvo UI Library 2.0)\n");
  EXPECT_EQ(err.str(), "");
}

TEST(HostOptions, HelpOrVersionThatCannotBeWrittenIsAnError) {
  test::TempDir dir;
  for (const std::string program : {"themeedit", "tarvo-gallery"}) {
    for (const std::string option : {"--help", "--version"}) {
      const test::ToolRun run = test::RunBuiltProgram(program, dir.path(), option, "DISPLAY= ", ">/dev/full");
      EXPECT_EQ(run.exitCode, 1) << program << " " << option;
      EXPECT_EQ(run.err, program + ": cannot write standard output: No space left on device\n");
    }
  }
}

}  // namespace
}  // namespace tarvo
