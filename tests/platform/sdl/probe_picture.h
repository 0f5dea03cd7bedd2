#pragma once
// The picture the probe program shows, which the tests rebuild to compare
// with the window and the screenshot: all 16 colours, a one-pixel
// checkerboard (a pixel off anywhere in the scaling shows there), and a
// bar that grows with every key the probe has read.
#include "tarvo/platform/screen/surface.h"

namespace tarvo::test {

void PaintProbePicture(Surface& screen, int keysRead);

}  // namespace tarvo::test
