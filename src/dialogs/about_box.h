#pragma once
/// @file
/// The about box: the running application's icon, name, version and author
/// over a few lines about the Tarvo UI Library, and a Close button.
#include <cstddef>
#include <string_view>

#include "tarvo/core/application.h"
#include "tarvo/core/short_string.h"

namespace tarvo {

inline constexpr std::string_view kLibraryName = "Tarvo UI Library";
inline constexpr std::string_view kLibraryVersion = "2.0";
inline constexpr std::string_view kLibraryFinalYear = "2026";

/// Where this build installs the library's README: a file address under its
/// install prefix.
std::string_view InstalledReadmeAddress();
/// The longest README address the box shows (as long as its longest line);
/// in place of a longer one it names the README in words.
inline constexpr std::size_t kMaxReadmeAddress = 47;

/// The nine lines about the library, its name, version and final year
/// filled in, the address last; they alone set the box's size.
ShortString LibraryText(std::string_view readmeAddress = InstalledReadmeAddress());

/// Shows the box until Close, Enter, Esc or Alt+C; changes nothing. The
/// address is the host's, when it gives one (host_link.h: an installed
/// program's own, a page's), else where this build installs it.
void ShowAboutBox(const Application& application);

}  // namespace tarvo
