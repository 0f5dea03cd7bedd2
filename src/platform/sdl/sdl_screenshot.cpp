/*
 * Saves the screen as a PNG in the given directory, under the first free name from TARVO001.PNG to
 * TARVO999.PNG.
 */
#include "tarvo/platform/sdl/sdl_screenshot.h"

#include <cstdio>

#include "tarvo/platform/images/png_io.h"

namespace tarvo {

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
  for (int n = 1; n <= 999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "TARVO%03d.PNG", n);
    std::filesystem::path candidate = dir / name;
    std::error_code error;
    // Looks at a symbolic link itself, not its target, so a dangling link still counts as a taken
    // name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
  }
  // The empty path tells SaveScreenshot that no name is left.
  return {};
}

bool SaveScreenshot(const Surface& screen, const std::filesystem::path& dir, std::string& error) {
  const std::filesystem::path file = NextScreenshotPath(dir);
  if (file.empty()) {
    error = "every name from TARVO001.PNG to TARVO999.PNG is taken";
    return false;
  }
  const auto pixels = screen.Pixels();
  const IndexedImage image{kScreenWidth, kScreenHeight, {pixels.begin(), pixels.end()}};
  return WritePng(file, image, error);
}

}  // namespace tarvo
