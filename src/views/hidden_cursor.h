#pragma once
/// @file
/// Painting happens with the mouse cursor hidden. This hides it for a scope
/// and shows it again at the end, but only if it was the one to hide it: a
/// paint nested in another (a child container's repaint pass inside its
/// window's, a control painting while its caller already hid the cursor)
/// never shows the cursor while the outer paint goes on.
#include "tarvo/core/input.h"

namespace tarvo {

class HiddenCursor {
 public:
  enum class When { kNow, kOnFirstPaint };

  explicit HiddenCursor(When when = When::kNow) {
    if (when == When::kNow) Hide();
  }
  ~HiddenCursor() {
    if (hidden_) mouse.Show();
  }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

  void Hide() {
    if (hidden_ || mouse.visible == 0) return;
    mouse.Hide();
    hidden_ = true;
  }

 private:
  bool hidden_ = false;
};

}  // namespace tarvo
