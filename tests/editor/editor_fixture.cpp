/*
 * Lets a test prepare a drive, queue input on a script, run the whole editor over it and then
 * judge the pixels it drew. Theme files go through the codec into THEMES before the run and are
 * read back as raw bytes after it. The screen readers compare pixels and drawn text with positions
 * worked out here, so they give a meaningful answer only from a script check, while the editor's
 * window is up. They return results and leave the asserting to the caller.
 */
#include "editor/editor_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "controls/controls_fixture.h"
#include "editor/main_window.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {

namespace {

// An inclusive extent: corner plus 19 is the swatch's last column, so a swatch covers 20 pixels
// each way.
constexpr int kSwatchSize = 19;

// Splits at carriage returns, the line break of the dialog texts. An empty text still gives one
// empty line, and a trailing return adds none.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line, '\r');) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Tests just the one-pixel outline, both corners included; what lies inside is not looked at.
bool RectangleIs(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  return AreaIs(x1, y1, x2, y1, colour) && AreaIs(x1, y2, x2, y2, colour) && AreaIs(x1, y1, x1, y2, colour) &&
         AreaIs(x2, y1, x2, y2, colour);
}

}  // namespace

EditorRun::EditorRun() : EditorRun(HeadlessBackend::Options{}) {}

// The base must be built first, since the icons are installed into the run it sets up.
EditorRun::EditorRun(HeadlessBackend::Options options) : HeadlessRun(std::move(options)) { InstallIcons(*this); }

// A wrong exit code is recorded without stopping the test, so the checks after the run still
// happen.
void EditorRun::RunEditor() { EXPECT_EQ(Run(editor::ThemeEditorMain), 0); }

void EditorRun::WriteTheme(std::string_view fileName, const ThemeFile& theme) const {
  const auto bytes = EncodeThemeFile(theme);
  WriteFile(std::filesystem::path("THEMES") / fileName, {bytes.begin(), bytes.end()});
}

std::vector<std::uint8_t> EditorRun::ReadTheme(std::string_view fileName) const {
  return ReadFile(std::filesystem::path("THEMES") / fileName);
}

std::set<std::string> EditorRun::ThemesDirectory() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root() / "THEMES")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

Script& ClickAt(Script& script, ScreenPoint point) { return script.Click(point.x, point.y); }

Script& AnswerNamePrompt(Script& script, std::string_view name) {
  return script.Extended(kScanAltN).Type(name).Key("\r").Key("\r");
}

// For colour 2 the corner is (484, 205), so the grey ring runs from (488, 209) to (499, 220) and
// the white one from (489, 210) to (498, 219). Both must be whole. More than one entry means that
// an old marker was left behind.
std::vector<int> MarkedSwatches() {
  std::vector<int> marked;
  for (int colour = 0; colour < 16; ++colour) {
    const ScreenPoint c = SwatchCorner(colour);
    const int x2 = c.x + kSwatchSize;
    const int y2 = c.y + kSwatchSize;
    if (RectangleIs(c.x + 4, c.y + 4, x2 - 4, y2 - 4, kDarkGrey) &&
        RectangleIs(c.x + 5, c.y + 5, x2 - 5, y2 - 5, kWhite)) {
      marked.push_back(colour);
    }
  }
  return marked;
}

::testing::AssertionResult DialogShows(std::string_view text) {
  const std::vector<std::string> lines = Lines(text);
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // At least 270 x 96, centred within 639 x 349; the text 52 right and 7
  // down of the inner area, which starts 6 in.
  const int width = std::max<int>(270, 8 * static_cast<int>(longest) + 70);
  // The unsaved-changes question has two lines, the longer of 43 characters: width 8 * 43 + 70 =
  // 414, height 96 because 78 is under the minimum. Its text starts at (170, 139), the second line
  // at y 151.
  const int height = std::max<int>(96, 12 * static_cast<int>(lines.size()) + 54);
  const int textX = (639 - width) / 2 + 6 + 52;
  const int textY = (349 - height) / 2 + 6 + 7;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto drawn = TextDrawnAt(lines[i], textX, textY + 12 * static_cast<int>(i), activeTheme.Byte(kWindowTextColour));
    if (!drawn) return drawn << " (line " << i + 1 << " of the dialog)";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult NamePromptShown() {
  // 620 x 128 at (9, 110); the prompt 50 right and 9 down of the inner area.
  return TextDrawnAt("Type a name for the theme file below to save it. Type just the name,", 65, 125,
                     activeTheme.Byte(kWindowTextColour));
}

::testing::AssertionResult FileDialogShown() {
  // 468 x 270 at (85, 39); the Files label 10 right and 51 down inside.
  return TextDrawnAt("Files", 85 + 6 + 10, 39 + 6 + 51, activeTheme.Byte(kWindowTextColour));
}

// All values are below 16, so each one has a swatch; the first, 2, is the Desktop colour.
ThemeColors DistinctColours() { return ThemeColors{{2, 14, 7, 12, 11, 1, 4, 5, 6, 15, 0, 13, 10}}; }

}  // namespace tarvo::test
