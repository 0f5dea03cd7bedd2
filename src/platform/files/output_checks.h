#pragma once
// What the command-line programs check of their outputs, as cp and the
// coreutils check them: an output that is the input is refused before
// anything is written, and standard output must take everything written to
// it, or the program says so and fails.
#include <filesystem>
#include <ostream>
#include <string>

namespace tarvo {

// False, with "cannot write <out>: it is the input file <in>", when out
// names the same file as in (the same device and inode, through any links
// and hard links). True when either does not exist.
[[nodiscard]] bool CheckOutputIsNotInput(const std::filesystem::path& in, const std::filesystem::path& out,
                                         std::string& error);

// Flushes out; false, with "cannot write standard output: <reason>", when
// anything written to it was lost.
[[nodiscard]] bool FlushOutput(std::ostream& out, std::string& error);

}  // namespace tarvo
