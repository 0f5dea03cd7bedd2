#pragma once
/// @file
/// The mouse driver as the toolkit sees it: reset, show and hide the cursor,
/// read position and buttons, and an event handler that the backend calls
/// when the host reports mouse input (the driver's interrupt).
#include <cstdint>
#include <functional>

#include "tarvo/platform/mouse_buttons.h"

namespace tarvo {

struct MouseState {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t buttons = 0;
};

class MouseDriver {
 public:
  using EventHandler = std::function<void()>;

  /// Whether a pointing device is there at all; set by the backend.
  void SetInstalled(bool installed) { installed_ = installed; }

  /// Function 0: non-zero when a driver is installed; hides the cursor.
  int Reset();
  void ShowCursor() { cursorShown_ = true; }
  void HideCursor() { cursorShown_ = false; }
  bool CursorShown() const { return cursorShown_; }
  /// Function 3.
  MouseState Query() const { return state_; }
  /// A mask of 0 switches the handler off.
  void SetEventHandler(std::uint16_t mask, EventHandler handler);
  void SoftwareReset();

  /// Called by the backend for every host mouse event, with the position
  /// already clamped to 0..639 / 0..349.
  void Report(MouseState state);

 private:
  bool installed_ = false;
  bool cursorShown_ = false;
  MouseState state_;
  std::uint16_t mask_ = 0;
  EventHandler handler_;
};

}  // namespace tarvo
