#pragma once
// The command line of tarvo-icon: verbs, options, help and exit codes.
#include <ostream>
#include <span>
#include <string_view>

namespace tarvo {

enum IconToolExit : int {
  kIconToolDone = 0,
  kIconToolBadInput = 1,  // unreadable or malformed file, bad pixel, failed write
  kIconToolBadUsage = 2,  // unknown verb or option, wrong argument count
};

// arguments excludes the program name. Help goes to out, errors to err.
int RunIconTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace tarvo
