#pragma once
// The editor's miniature desktop: a desktop icon with its caption and a
// small window holding a logo, a text, a text box and two buttons, all real
// toolkit views, painted in the colours of the theme being edited while the
// rest of the program keeps its own.
#include <cstdint>
#include <string_view>

#include "tarvo/controls/group_box.h"
#include "tarvo/core/short_string.h"
#include "tarvo/core/theme.h"

namespace tarvo {

class Button;
class ImageView;
class Label;
class TextBox;
class Window;

namespace editor {

inline constexpr std::string_view kPreviewDefaultText = "This is a preview of\rthe theme.";

class ThemePreview : public GroupBox {
 public:
  // 310 x 192 with its eight views; shows the active theme until the first
  // SetTheme with colours.
  ThemePreview(std::int16_t x, std::int16_t y, Container* parent);

  // Lays the scene out for the current size and paints it in the edited
  // colours, which fill activeTheme only while this runs.
  void Draw() override;

  // No colours: ignored, name and author included. Otherwise shows them
  // from the next repaint pass on; name and author are cut to 20
  // characters, and when both are empty the small window reads the
  // default text.
  void SetTheme(const ThemeColors* colours, std::string_view newName, std::string_view newAuthor);

  ShortString author;
  ShortString name;
  ThemeColors editedColours{};
  // activeTheme as it was when the preview was built; put back after every
  // paint.
  ThemeColors savedColours{};
  bool hasColours = false;

  // Owned through the child lists: the five inside the small window by it.
  Window* smallWindow = nullptr;
  ImageView* logo = nullptr;
  ImageView* desktopIcon = nullptr;
  TextBox* textBox = nullptr;
  Button* firstButton = nullptr;
  Button* secondButton = nullptr;  // always drawn pressed in
  Label* text = nullptr;
  Label* desktopIconCaption = nullptr;

 private:
  // Positions, sizes and colours of the eight views from the current size
  // and the colours in activeTheme.
  void LayOut();
};

}  // namespace editor
}  // namespace tarvo
