#pragma once
/// @file
/// A container that frames its children with an etched double line and can
/// write a short caption into the gap of its top edge.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tarvo/views/container.h"

namespace tarvo {

inline constexpr std::size_t kGroupCaptionCapacity = 15;

class GroupBox : public Container {
 public:
  /// 100 x 100, etched, in the window colours, no caption; attached to
  /// parent.
  GroupBox(std::int16_t x, std::int16_t y, Container* parent);

  /// Frame, caption, children, then the base Draw. Types built on the group
  /// box call this from their own Draw.
  void Draw() override;

  /// Cut to 15 characters; takes effect at the next repaint pass.
  void SetCaption(std::string_view text);

  ShortString caption;  ///< empty draws no caption
};

}  // namespace tarvo
