#pragma once
/// @file
/// The toolkit's active configuration (`CONFIG\SYSTEM.BIN`) and colour theme
/// (`THEMES\<name>.BIN`): the globals they fill, their loaders, and the
/// file-exists test.
#include <string_view>

#include "tarvo/core/theme_codec.h"

namespace tarvo {

extern ThemeColors activeTheme;
extern SystemConfig config;

/// Whether an ordinary file (not a directory, hidden or system file) of that
/// DOS path exists; wild cards allowed.
bool FileExists(std::string_view path);

/// Both files are found under programDir, the program file's directory
/// with its trailing backslash.
void LoadConfig(std::string_view programDir);
void LoadTheme(std::string_view programDir, std::string_view name);

}  // namespace tarvo
