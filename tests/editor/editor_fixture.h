#pragma once
// The whole theme editor run headless: the real program over a scripted
// session on a fresh drive that holds the built icons. The positions below
// are where the user aims on the 640 x 350 screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_places.h"
#include "support/headless_run.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/headless/script.h"
#include "tarvo/views/view.h"

namespace tarvo::test {

class EditorRun : public HeadlessRun {
 public:
  EditorRun();
  explicit EditorRun(HeadlessBackend::Options options);

  // Runs the editor over the script; expects it to end with exit code 0.
  void RunEditor();

  // A 68-byte theme file under THEMES.
  void WriteTheme(std::string_view fileName, const ThemeFile& theme) const;
  std::vector<std::uint8_t> ReadTheme(std::string_view fileName) const;
  // Every host name under THEMES, hidden ones included.
  std::set<std::string> ThemesDirectory() const;
};

// Script helpers.
Script& ClickAt(Script& script, ScreenPoint point);
// Alt+N into the input box's text box, the name, Enter to end editing and
// Enter for OK.
Script& AnswerNamePrompt(Script& script, std::string_view name);

// Which swatches carry the marker: the dark grey ring with the white one
// inside it, read from the screen.
std::vector<int> MarkedSwatches();

// The question before unsaved changes would be lost.
inline constexpr std::string_view kUnsavedChangesQuestion =
    "This theme contains unsaved changes. Do you\rwant to save before you continue?";

// Whether a message box or question with this text is on the screen: each
// line where the box of that size puts it.
::testing::AssertionResult DialogShows(std::string_view text);
// Whether the input box asking for a theme's file name is open.
::testing::AssertionResult NamePromptShown();
// Whether the file open dialog is open.
::testing::AssertionResult FileDialogShown();

// A theme whose colours are all different and none is the default's.
ThemeColors DistinctColours();

}  // namespace tarvo::test
