#pragma once
/// @file
/// The push button: a raised rectangle with a centred caption that sinks
/// while the left mouse button holds it and fires onClick when released over
/// it, or when one of its keys is pressed.
#include <cstdint>
#include <string_view>

#include "tarvo/views/view.h"

namespace tarvo {

class Button : public View {
 public:
  /// 92 x 22, raised, "Window text" on "Button"; attached to parent.
  Button(std::int16_t x, std::int16_t y, std::string_view caption, Container* parent);

  /// Follows a held left button with the pressed look (painted at once),
  /// clicks on a release over the button, else on one of its keys.
  void HandleInput() override;
  /// Sunken with the caption one pixel right and down while Active.
  void Draw() override;

  /// Takes effect at the next repaint pass.
  void SetCaption(std::string_view text);

  ShortString caption;  ///< may hold line breaks and a hotkey marker

 private:
  /// Only the flag bit: the pressed look is painted directly, not marked.
  void SetPressed(bool pressed);
  void Repaint();
};

}  // namespace tarvo
