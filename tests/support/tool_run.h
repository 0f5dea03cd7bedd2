#pragma once
// Runs a built program of the project the way a shell user does, in a
// directory of the test's, and collects its exit code and output.
#include <filesystem>
#include <string>

namespace tarvo::test {

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs "<prelude>'<RuntimeDir>/<program>' <arguments>" in dir; arguments
// and prelude are shell text. A redirection of standard output, such as
// ">/dev/full" or ">&-", takes the place of the file that run.out is read
// from, and run.out is then empty.
ToolRun RunBuiltProgram(const std::string& program, const std::filesystem::path& dir, const std::string& arguments,
                        const std::string& prelude = "", const std::string& stdoutRedirection = "");

// A command line and what its run must give: the exit code, and texts that
// its standard output and standard error contain.
struct CommandCase {
  std::string arguments;
  int exitCode;
  std::string stdoutHas;
  std::string stderrHas;
};

// Checks a run of program against c. Beyond what c names, a usage error
// (code 2) points at `program --help` and a success writes no error.
void ExpectOutcome(const ToolRun& run, const CommandCase& c, const std::string& program);

}  // namespace tarvo::test
