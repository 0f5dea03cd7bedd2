#pragma once
/// @file
/// Drive C: of a page, made ready before its program starts: what the
/// browser keeps for the user (CONFIG and THEMES) read from its storage,
/// then the files shipped with the page copied in where nothing stored has
/// their name, and from then on every file written into a kept directory
/// stored before it counts as written.
#include <string_view>

#include "tarvo/platform/platform.h"
#include "tarvo/platform/web/web_files.h"

namespace tarvo {

/// programFile: the program's file name on the drive, such as "themeedit".
DriveLayout PreparePageDrive(std::string_view programFile, PageFiles files);

}  // namespace tarvo
