/*
 * Owns a list of child views and passes input and painting down it in list order, so a later child
 * paints over an earlier one. AddChild takes ownership and ForgetChild gives it up without
 * deleting. Draw paints the whole subtree, while Refresh paints only what is marked dirty,
 * descending through nested containers.
 */
#include "tarvo/views/container.h"

#include <algorithm>

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/hidden_cursor.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultWidth = 320;
constexpr std::uint16_t kDefaultHeight = 175;
constexpr std::uint16_t kBarWidthWithoutParent = 100;
constexpr std::uint16_t kBarHeight = 28;

}  // namespace

Container::Container(std::int16_t x, std::int16_t y, Container* parent)
    : Container(x, y, kDefaultWidth, kDefaultHeight, kFrameNone, parent) {}

Container::Container(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint8_t frameStyle,
                     Container* parent)
    : View(x, y, width, height, frameStyle) {
  SetParent(parent);
}

Container::Container(BarTag, Container* parent) : Container(0, 0, parent) {
  width = kBarWidthWithoutParent;
  height = kBarHeight;
  frameStyle = kFrameBottomEdge;
  textColor = ForeColour(ColourRole::kWindow);
  backColor = BackColour(ColourRole::kWindow);
  // With a parent the bar spans its client area, in place of the fallback width.
  if (parent != nullptr) width = parent->GetClientArea().width;
}

Container::~Container() {
  // In list order, while this container is still whole: each visible child
  // marks it Dirty on its way out.
  for (auto& child : children_) {
    child->owned_ = false;
    // The slot is null before the child's destructor runs, and the list keeps its length until
    // clear(), so nothing called from there may walk the children.
    child.reset();
  }
  children_.clear();
}

void Container::AddChild(View* child) {
  if (child == nullptr) return;
  // The list deletes the child later, so it must come from new and be added only once.
  children_.emplace_back(child);
  child->SetFlag(kDirty);
}

void Container::ForgetChild(View* child) {
  const auto held = std::find_if(children_.begin(), children_.end(),
                                 [child](const std::unique_ptr<View>& each) { return each.get() == child; });
  if (held == children_.end()) return;
  // Released first, because erasing a pointer that still owns the view would delete it.
  static_cast<void>(held->release());
  children_.erase(held);
}

void Container::OfferInputToChildren(const std::uint8_t* stopFlag) {
  if (!HasFlag(kEnabled) || HasFlag(kHidden)) return;
  // By index: a handler may add views to this container during the walk.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    children_[i]->HandleInput();
    // Read after each child, so the one that sets the flag is the last to be offered this input.
    if (stopFlag != nullptr && *stopFlag != 0) return;
  }
}

void Container::HandleInput() { OfferInputToChildren(nullptr); }

void Container::Draw() {
  if (HasFlag(kHidden)) return;
  DrawFrame(*this);
  View::Draw();
  DrawChildren();
}

void Container::DrawChildren() {
  if (HasFlag(kHidden)) return;
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Draw();
}

void Container::Refresh() {
  HiddenCursor cursor(HiddenCursor::When::kOnFirstPaint);
  if (HasFlag(kDirty)) {
    cursor.Hide();
    Draw();
    // Draw has already painted the children, so the walk below would be repeated work.
    return;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    View& child = *children_[i];
    if (child.HasFlag(kHidden)) continue;
    if (child.HasFlag(kDirty)) {
      cursor.Hide();
      child.Draw();
    }
    // Asked of clean containers too, since a view deeper down can be dirty while its container is
    // not.
    if (child.IsContainer()) static_cast<Container&>(child).Refresh();
  }
}

ScreenRect Container::GetClientArea() const {
  const int border = BorderWidth(*this);
  const ScreenPoint origin = GetOrigin();
  // A border of 2 around 320 x 175 leaves 316 x 171, starting 2 pixels in from the origin.
  return {static_cast<std::int16_t>(origin.x + border), static_cast<std::int16_t>(origin.y + border),
          static_cast<std::uint16_t>(width - 2 * border), static_cast<std::uint16_t>(height - 2 * border)};
}

}  // namespace tarvo
