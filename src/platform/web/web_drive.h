#pragma once
// Drive C: of a page. The page ships its files (icons, sample themes) in a
// directory of their own, copied onto the drive at each start; what the
// browser keeps for the user is read into its directories before that, so
// a shipped file fills only a gap and never replaces one the user saved.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvo {

// Copies every file under shipped to the same place under root, written as
// every file is; a file in one of the kept directories (first components
// of the relative path, such as "THEMES") that is on the drive already
// stays as it is. Returns what failed, one text per file.
std::vector<std::string> CopyShippedFiles(const std::filesystem::path& shipped, const std::filesystem::path& root,
                                          const std::set<std::string>& kept);

// How the browser's storage names a file the drive writes: its path from
// root ("THEMES/NAME.BIN") when it lies in a kept directory, else nothing.
std::optional<std::string> KeptPath(const std::filesystem::path& root, const std::set<std::string>& kept,
                                    const std::filesystem::path& target);

}  // namespace tarvo
