#pragma once
/// @file
/// The about box: the running application's icon, name, version and author
/// over a few lines about the Tarvo UI Library, and a Close button.
#include "tarvo/core/application.h"
#include "tarvo/core/short_string.h"

namespace tarvo {

inline constexpr std::string_view kLibraryName = "Tarvo UI Library";
inline constexpr std::string_view kLibraryVersion = "2.0";
inline constexpr std::string_view kLibraryFinalYear = "2026";

/// The nine lines about the library, its name, version and final year
/// filled in; they alone set the box's size.
ShortString LibraryText();

/// Shows the box until Close, Enter, Esc or Alt+C; changes nothing.
void ShowAboutBox(const Application& application);

}  // namespace tarvo
