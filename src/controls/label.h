#pragma once
/// @file
/// Static text on a window: no background and no frame by default, only the
/// caption, aligned within the label's width.
#include <cstdint>
#include <string_view>

#include "tarvo/views/view.h"

namespace tarvo {

enum LabelAlignment : std::uint8_t {
  kAlignLeft = 0,
  kAlignCentre = 1,
  kAlignRight = 2,
};

class Label : public View {
 public:
  /// 100 x 12, transparent, "Window text"; attached to parent.
  Label(std::int16_t x, std::int16_t y, std::string_view caption, Container* parent);

  /// The caption from the label's top edge, not clipped to the label.
  void Draw() override;

  /// Takes effect at the next repaint pass. A transparent label does not
  /// clear its old text: whoever changes it also repaints what lies behind.
  void SetCaption(std::string_view text);

  ShortString caption;
  std::uint8_t alignment = kAlignLeft;
};

}  // namespace tarvo
