/*
 * Turns input into clicks and state changes into repaint requests. HandleInput tries the mouse
 * first and then the shared currentKey, and both paths end in Click. Setters paint nothing: they
 * mark the view Dirty, and its parent too where uncovered background must be repainted. Positions
 * are kept relative to the parent's inner corner, so hit tests go through GetOrigin, which climbs
 * the parent chain.
 */
#include "tarvo/views/view.h"

#include <stdexcept>

#include "tarvo/core/input.h"
#include "tarvo/views/container.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint8_t Bit(std::uint8_t n) { return static_cast<std::uint8_t>(1u << n); }

}  // namespace

void FireHandler(const EventHandler& handler, View& sender) {
  if (!handler) return;
  EventHandler call = handler;
  call(sender);
}

View::View() = default;

View::View(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint8_t frameStyle)
    : x(x), y(y), width(width), height(height), frameStyle(frameStyle) {}

View::~View() {
  if (parent == nullptr) return;
  if (owned_) parent->ForgetChild(this);
  if (!HasFlag(kHidden)) parent->SetFlag(kDirty);
}

void View::HandleInput() {
  if (!HasFlag(kEnabled) || HasFlag(kHidden)) return;
  bool clicked = false;
  // Needs the left button alone: with the right one held too, the values differ and no click
  // starts.
  if (mouse.buttons == kLeftButton && MouseOver()) {
    WaitForButtonsReleased();
    // Tested again after the release, so dragging off the view cancels the click.
    clicked = MouseOver();
  }
  // A counted click leaves currentKey for the views after this one.
  if (clicked || KeyMatches()) Click();
}

void View::Draw() {
  if (HasFlag(kHidden)) return;
  // Cleared before onPaint runs, so a change the handler makes leaves the view Dirty for another
  // paint.
  flags = static_cast<std::uint8_t>(flags & ~Bit(kDirty));
  FireHandler(onPaint, *this);
}

void View::AddKey(std::string_view key) {
  if (key.size() == 1 || key.size() == 2) keys.emplace_front(key);
}

bool View::KeyMatches() {
  if (!HasFlag(kEnabled) || currentKey.empty()) return false;
  for (const KeyString& key : keys) {
    if (key == currentKey) {
      // Emptied so that no later view in the same walk matches this key.
      currentKey.clear();
      return true;
    }
  }
  return false;
}

bool View::MouseOver() const {
  const ScreenPoint origin = GetOrigin();
  const int left = origin.x;
  const int top = origin.y;
  // Both edges count: left 100 with width 92 accepts 100 to 192.
  return left <= mouse.x && mouse.x <= left + width && top <= mouse.y && mouse.y <= top + height;
}

void View::Click() { FireHandler(onClick, *this); }

void View::SetFlag(std::uint8_t n) {
  if (n < 8) {
    // Setting a flag that is already set requests no repaint.
    if (HasFlag(n)) return;
    flags = static_cast<std::uint8_t>(flags | Bit(n));
  }
  flags = static_cast<std::uint8_t>(flags | Bit(kDirty));
  if (n == kHidden && parent != nullptr) parent->SetFlag(kDirty);
}

void View::ClearFlag(std::uint8_t n) {
  if (!HasFlag(n)) return;
  flags = static_cast<std::uint8_t>(flags & ~Bit(n));
  if (n != kDirty) flags = static_cast<std::uint8_t>(flags | Bit(kDirty));
}

void View::MarkMoved() {
  flags = static_cast<std::uint8_t>(flags | Bit(kDirty));
  if (!HasFlag(kHidden) && parent != nullptr) parent->SetFlag(kDirty);
}

void View::MoveTo(std::int16_t newX, std::int16_t newY) {
  x = newX;
  y = newY;
  MarkMoved();
}

void View::Resize(std::uint16_t newWidth, std::uint16_t newHeight) {
  if (newWidth > 0) width = newWidth;
  if (newHeight > 0) height = newHeight;
  MarkMoved();
}

void View::Center(CentreMode mode) {
  // The parent's outer size (or the screen's), although x counts from its
  // inner origin: dialogs are placed by exactly this.
  const int spanX = parent != nullptr ? parent->width : kScreenSpanX;
  const int spanY = parent != nullptr ? parent->height : kScreenSpanY;
  // A 320 wide view without a parent lands at (639 - 320) / 2 = 159; one wider than the span gets
  // a negative x.
  if (mode == kCentreAcross || mode == kCentreBoth) x = static_cast<std::int16_t>((spanX - width) / 2);
  if (mode == kCentreDown || mode == kCentreBoth) y = static_cast<std::int16_t>((spanY - height) / 2);
  MarkMoved();
}

void View::SetParent(Container* p) {
  // Thrown before any member changes, so the existing attachment stays intact.
  if (p != nullptr && owned_) throw std::logic_error("a view can be attached to one container only, once");
  parent = p;
  if (p == nullptr) return;
  owned_ = true;
  p->AddChild(this);
}

void View::SetTextColor(std::uint8_t c) {
  if (c > 15) return;
  textColor = c;
  flags = static_cast<std::uint8_t>(flags | Bit(kDirty));
}

void View::SetBackColor(std::uint8_t c) {
  if (c > 15) return;
  backColor = c;
  flags = static_cast<std::uint8_t>(flags | Bit(kDirty));
}

ScreenPoint View::GetOrigin() const {
  if (parent == nullptr) return {x, y};
  const ScreenPoint outer = parent->GetOrigin();
  const int border = BorderWidth(*parent);
  // A child at x 10 in a parentless window at x 100 with a 6 pixel border gives 116.
  return {static_cast<std::int16_t>(x + outer.x + border), static_cast<std::int16_t>(y + outer.y + border)};
}

}  // namespace tarvo
