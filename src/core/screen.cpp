/*
 * Forwards to the current platform's screen, looked up at each call.
 */
#include "tarvo/core/screen.h"

#include "tarvo/platform/platform.h"

namespace tarvo {

Surface& Screen() { return CurrentPlatform().screen(); }

}  // namespace tarvo
