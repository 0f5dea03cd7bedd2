#pragma once
/// @file
/// The one-line text entry: a sunken field with a caption above it. Clicked
/// or fired by a key, it runs its own editing loop, which owns the keyboard
/// until Enter, Esc, an extended key or a click outside ends it. Typing
/// appends, Backspace removes from the end; a text wider than the field
/// shows its tail.
#include <cstdint>
#include <string_view>

#include "tarvo/views/view.h"

namespace tarvo {

class TextBox : public View {
 public:
  /// 120 x 19, sunken, "Textbox text" on "Textbox", empty; attached to parent.
  TextBox(std::int16_t x, std::int16_t y, std::string_view caption, Container* parent);

  /// A click released over the box or one of its keys: onClick, then the
  /// editing loop. An extended key that ends editing is left in currentKey
  /// for the views after the box.
  void HandleInput() override;
  /// Caption 15 pixels above, frame, the text's tail, the caret while Active.
  void Draw() override;

  /// Stores the text as given (maxLength is for typing only), marks the box
  /// and calls onChange, changed or not.
  void SetText(std::string_view newText);

  EventHandler onChange;  ///< after editing changed the text, or SetText
  ShortString caption;
  ShortString text;
  std::uint8_t maxLength = 255;

 private:
  struct Geometry {
    int textX;  ///< where the text starts
    int textY;  ///< its top row
    int room;   ///< width available to it
  };
  Geometry Measure() const;
  /// The part of text that fits: leading characters dropped while too wide.
  ShortString ShownText() const;
  void DrawCaret(std::uint8_t colour) const;
  /// Whether text of that width is painted piecemeal rather than redrawn.
  bool FitsWithCaret(int textWidth) const;

  void Edit();
  void EraseLast();
  void Append(char c);
};

}  // namespace tarvo
