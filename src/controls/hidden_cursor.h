#pragma once
// Controls that paint outside the repaint pass (a pressed button, a text box
// being edited, a list box's selected row) hide the mouse cursor around it.
#include "core/input.h"

namespace tarvo {

class HiddenCursor {
 public:
  HiddenCursor() { mouse.Hide(); }
  ~HiddenCursor() { mouse.Show(); }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;
};

}  // namespace tarvo
