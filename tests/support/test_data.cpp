/*
 * Joins fixed subdirectories onto two roots that come in as macros; no path is checked for
 * existence.
 */
#include "support/test_data.h"

#include <string>

namespace tarvo::test {

std::filesystem::path SourceDir() { return std::filesystem::path(TARVO_SOURCE_DIR) / "src"; }

std::filesystem::path IconSourceDir() { return std::filesystem::path(TARVO_SOURCE_DIR) / "data" / "icons"; }

std::filesystem::path SampleThemeDir() { return std::filesystem::path(TARVO_SOURCE_DIR) / "web" / "themes"; }

std::filesystem::path GoldenFile(std::string_view name) {
  // Appended as text, so a dot in the name survives: "a.b" gives a.b.png.
  return std::filesystem::path(TARVO_SOURCE_DIR) / "tests" / "golden" / (std::string(name) + ".png");
}

std::filesystem::path RuntimeDir() { return TARVO_RUNTIME_DIR; }

}  // namespace tarvo::test
