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
// and prelude are shell text.
ToolRun RunBuiltProgram(const std::string& program, const std::filesystem::path& dir, const std::string& arguments,
                        const std::string& prelude = "");

}  // namespace tarvo::test
