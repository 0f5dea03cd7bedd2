/*
 * Draws a push button and turns mouse and key input into Click. HandleInput keeps the pressed
 * state in the kActive flag, which Draw reads to choose the frame and the caption position. While
 * a mouse button is held, HandleInput runs its own event loop and repaints directly instead of
 * waiting for a repaint pass.
 */
#include "tarvo/controls/button.h"

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/hidden_cursor.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultWidth = 92;
constexpr std::uint16_t kDefaultHeight = 22;

}  // namespace

Button::Button(std::int16_t x, std::int16_t y, std::string_view caption, Container* parent)
    : View(x, y, kDefaultWidth, kDefaultHeight, kFrameRaised), caption(Clip(caption)) {
  textColor = ForeColour(ColourRole::kButton);
  backColor = BackColour(ColourRole::kButton);
  SetParent(parent);
}

void Button::SetPressed(bool pressed) {
  const auto bit = static_cast<std::uint8_t>(1u << kActive);
  flags = static_cast<std::uint8_t>(pressed ? flags | bit : flags & ~bit);
}

void Button::Repaint() {
  HiddenCursor hidden;
  Draw();
}

void Button::HandleInput() {
  if (!HasFlag(kEnabled) || HasFlag(kHidden)) return;
  bool clicked = false;
  // Equality, not a bit test: a press with a second button down as well does not start the hold.
  if (mouse.buttons == kLeftButton && MouseOver()) {
    SetPressed(true);
    Repaint();
    // The look follows the cursor on and off the button until every
    // mouse button is up.
    while (mouse.buttons != 0) {
      PumpEvents();
      const bool over = MouseOver();
      if (over != HasFlag(kActive)) {
        SetPressed(over);
        Repaint();
      }
    }
    if (HasFlag(kActive)) {
      SetPressed(false);
      Repaint();
    }
    // Read from the pointer's position at release, since kActive has been cleared by now.
    clicked = MouseOver();
  }
  if (clicked || KeyMatches()) Click();
}

void Button::Draw() {
  if (HasFlag(kHidden)) return;
  const bool pressed = HasFlag(kActive);
  frameStyle = pressed ? kFrameSunken : kFrameRaised;
  DrawFrame(*this);
  if (!caption.empty()) {
    const ScreenPoint origin = GetOrigin();
    const int shift = pressed ? 1 : 0;
    // With origin.x 10, width 92 and text 40 wide this is 10 + 46 - 20 = 36, or 37 while pressed.
    const int textX = origin.x + width / 2 - TextWidth(caption) / 2 + shift;
    const int textY = origin.y + height / 2 - 4 + shift;
    DrawText(caption, textX, textY, textColor);
  }
  View::Draw();
}

void Button::SetCaption(std::string_view text) {
  caption = Clip(text);
  SetFlag(kDirty);
}

}  // namespace tarvo
