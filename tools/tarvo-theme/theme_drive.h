#pragma once
// The themes of a drive as the programs see them (DOS names, aliases and
// all), and the switch of the theme they start with.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvo {

// Lists the theme files of dir (dosDir "" for dir itself, or "THEMES" of a
// drive's root): name, display name and author, one a line, sorted, the
// active one (activeName) marked with '*'. Files that are no theme files
// are reported in problems. False when dir cannot be listed.
[[nodiscard]] bool ListThemes(const std::filesystem::path& root, std::string_view dosDir, std::string_view activeName,
                              std::ostream& out, std::string& problems);

// The theme name CONFIG\SYSTEM.BIN of the drive names; empty when none.
std::string ActiveThemeName(const std::filesystem::path& root);

// Writes CONFIG\SYSTEM.BIN naming THEMES\<name>.BIN, keeping the sound
// switch of a usable old one. Everything is read and written through the
// drive, so nothing it hides is written through. The theme must be a theme
// file of the drive under its own 8.3 name, not a short alias, and pass the
// check unless force.
[[nodiscard]] bool ActivateTheme(const std::filesystem::path& root, std::string_view name, bool force,
                                 std::string& error);

}  // namespace tarvo
