#pragma once
// Pictures of a theme at work: the toolkit's real views painted headless in
// its colours and saved as a 640 x 350 PNG with the screen's pixel shape.
#include <filesystem>
#include <string>

#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

enum class RenderScene {
  kPreview,  // the editor's miniature desktop over the whole screen
  kGallery,  // the control gallery
};

// Paints the scene over the drive of layout, whose ICONS the views show.
[[nodiscard]] bool RenderTheme(const ThemeFile& theme, RenderScene scene, const DriveLayout& layout,
                               const std::filesystem::path& out, std::string& error);

}  // namespace tarvo
