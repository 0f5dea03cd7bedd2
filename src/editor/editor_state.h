#pragma once
// What the editor keeps for the life of the program: the theme being
// edited, and the views its handlers reach (all owned by the main window).
#include <array>
#include <cstdint>

#include "tarvo/core/short_string.h"
#include "tarvo/core/theme.h"

namespace tarvo {

class Application;
class Button;
class Container;
class Label;
class PlainBox;
class Shortcut;
class TextBox;
class View;
class Window;

namespace editor {

class ThemePreview;

inline constexpr int kSwatchCount = 16;

struct EditorState {
  // Full DOS path of the theme's file; empty while it has none.
  ShortString fileName;
  // The theme has changes that are not in its file.
  bool modified = false;
  // The editor's own copy: editing never touches activeTheme.
  ThemeColors workingColours;
  // The marked swatch and the current object's colour. Outside 0 to 15
  // only after a start with such a Desktop word; no swatch is marked then.
  std::int16_t colourIndex = 0;
  // Into ObjectNames.
  std::uint8_t objectIndex = 0;
};

struct MainWindowViews {
  Application* application = nullptr;
  Window* window = nullptr;
  Container* bar = nullptr;
  Button* newButton = nullptr;
  Button* openButton = nullptr;
  Button* saveButton = nullptr;
  Button* saveAsButton = nullptr;
  Button* aboutButton = nullptr;
  Button* exitButton = nullptr;
  TextBox* nameBox = nullptr;
  TextBox* authorBox = nullptr;
  Button* objectButton = nullptr;
  Label* objectLabel = nullptr;
  std::array<PlainBox*, kSwatchCount> swatches{};  // indexed by colour
  Label* colourLabel = nullptr;
  Shortcut* nextColour = nullptr;
  ThemePreview* preview = nullptr;
  View* hostRequests = nullptr;  // invisible: the host's requests (host_requests.h)
};

extern EditorState state;
extern MainWindowViews views;

}  // namespace editor
}  // namespace tarvo
