#pragma once
// The command line of tarvo-theme: commands, options, help and exit codes.
#include <ostream>
#include <span>
#include <string_view>

namespace tarvo {

enum ThemeToolExit : int {
  kThemeToolDone = 0,
  kThemeToolBadInput = 1,  // unreadable or malformed file, a failing check, a failed write
  kThemeToolBadUsage = 2,  // unknown command or option, wrong argument count
};

// arguments excludes the program name. Output goes to out, errors to err.
int RunThemeTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace tarvo
