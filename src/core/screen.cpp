#include "core/screen.h"

#include "core/platform/platform.h"

namespace tarvo {

Surface& Screen() { return CurrentPlatform().screen(); }

}  // namespace tarvo
