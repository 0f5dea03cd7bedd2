#pragma once
/// @file
/// A view that owns an ordered list of children: it paints them after
/// itself, offers them input in the same order, repaints the dirty ones and
/// destroys them with itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tarvo/views/view.h"

namespace tarvo {

/// Selects the constructor of a window's bar: new Container(kBar, window).
struct BarTag {
  explicit BarTag() = default;
};
inline constexpr BarTag kBar{};

class Container : public View {
 public:
  /// 320 x 175, no frame, attached to parent when given.
  Container(std::int16_t x, std::int16_t y, Container* parent);
  /// The same with another size and frame, for the containers built on it.
  Container(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint8_t frameStyle,
            Container* parent);
  /// A window's bar: at (0, 0), the parent's inner width (100 without a
  /// parent) and 28 high, bottom edge drawn, in the window colours.
  Container(BarTag, Container* parent);
  /// Destroys the children in list order.
  ~Container() override;

  void HandleInput() override;
  /// Frame, then the base Draw, then the children.
  void Draw() override;
  bool IsContainer() const override { return true; }

  /// Draws every child in list order; nothing when Hidden.
  void DrawChildren();
  /// The repaint pass: paints only what is Dirty in this subtree, with the
  /// cursor hidden once per level.
  void Refresh();
  /// The absolute inner rectangle, inside the frame.
  ScreenRect GetClientArea() const;

  bool HasChildren() const { return !children_.empty(); }
  std::size_t ChildCount() const { return children_.size(); }
  View& Child(std::size_t index) const { return *children_[index]; }

 protected:
  /// Offers input to every child in list order; with a stop flag, ends the
  /// walk as soon as the flag is non-zero. Nothing when disabled or hidden.
  void OfferInputToChildren(const std::uint8_t* stopFlag);

 private:
  friend class View;
  /// Called by SetParent only: appends the child, takes ownership and marks
  /// it Dirty. A null child is ignored.
  void AddChild(View* child);
  /// Called by a child's destructor when this container still holds it:
  /// lets go of it without destroying it.
  void ForgetChild(View* child);

  std::vector<std::unique_ptr<View>> children_;  ///< creation order
};

}  // namespace tarvo
