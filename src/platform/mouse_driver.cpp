/*
 * Keeps the latest mouse state and one event handler, which either reset drops.
 */
#include "tarvo/platform/mouse_driver.h"

#include <utility>

namespace tarvo {

int MouseDriver::Reset() {
  cursorShown_ = false;
  mask_ = 0;
  handler_ = nullptr;
  return installed_ ? -1 : 0;
}

void MouseDriver::SetEventHandler(std::uint16_t mask, EventHandler handler) {
  mask_ = mask;
  handler_ = mask == 0 ? nullptr : std::move(handler);
}

void MouseDriver::SoftwareReset() {
  cursorShown_ = false;
  mask_ = 0;
  handler_ = nullptr;
}

void MouseDriver::Report(MouseState state) {
  if (!installed_) return;
  state_ = state;
  // Runs after state_ is stored, since the handler receives no arguments.
  if (mask_ != 0 && handler_) handler_();
}

}  // namespace tarvo
