#pragma once
// Calls a control's own handler field. A handler may reassign the very
// field it was called from, so the call runs on a copy that stays alive.
#include "views/view.h"

namespace tarvo {

inline void CallHandler(const EventHandler& handler, View& sender) {
  if (!handler) return;
  EventHandler call = handler;
  call(sender);
}

}  // namespace tarvo
