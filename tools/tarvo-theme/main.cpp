/*
 * Passes the arguments after the program name and the standard streams to RunThemeTool, whose
 * result is the exit code.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "tarvo-theme/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return tarvo::RunThemeTool(arguments, std::cout, std::cerr);
}
