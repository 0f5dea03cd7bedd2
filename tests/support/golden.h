#pragma once
// Golden pictures: screen captures compared pixel for pixel with PNG files
// in tests/golden. With TARVO_UPDATE_GOLDEN=1 the comparison rewrites the
// file instead and skips the test; review the new picture before
// committing it. A mismatch writes the actual picture to
// <name>.actual.png in the working directory.
#include <string_view>

#include "tarvo/platform/images/png_io.h"

namespace tarvo::test {

// The whole screen as it is now.
IndexedImage CaptureScreen();
// The screen's pixels from (x1, y1) to (x2, y2), both corners included.
IndexedImage CaptureArea(int x1, int y1, int x2, int y2);

// Compares actual with tests/golden/<name>.png, or rewrites that file when
// asked to (and marks the test skipped).
void ExpectMatchesGolden(std::string_view name, const IndexedImage& actual);

}  // namespace tarvo::test
