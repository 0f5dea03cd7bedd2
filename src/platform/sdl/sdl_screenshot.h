#pragma once
// The window's screenshot key: the exact 640 x 350 framebuffer as
// TARVO001.PNG, TARVO002.PNG ... in the host working directory.
#include <filesystem>
#include <string>

#include "tarvo/platform/screen/surface.h"

namespace tarvo {

// The first numbered name not taken in dir; empty when all 999 are.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

// Writes the screen under the next free name; false with a reason.
bool SaveScreenshot(const Surface& screen, const std::filesystem::path& dir, std::string& error);

}  // namespace tarvo
