#pragma once
/// @file
/// Drive C: of a page, made ready before its program starts: the
/// directories the user keeps (CONFIG and THEMES) mounted from the
/// browser's storage, then the files shipped with the page copied in.
#include <string_view>

#include "tarvo/platform/platform.h"

namespace tarvo {

/// programFile: the program's file name on the drive, such as "themeedit".
DriveLayout PreparePageDrive(std::string_view programFile);

}  // namespace tarvo
