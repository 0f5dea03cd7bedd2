#pragma once
/// @file
/// The screen of the running program, for everything that paints: the one
/// part of the platform the views, controls and dialogs draw through.
#include "tarvo/platform/screen/surface.h"

namespace tarvo {

Surface& Screen();

}  // namespace tarvo
