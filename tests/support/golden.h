#pragma once
// Golden pictures: screen captures compared pixel for pixel with PNG files
// in tests/golden (the SDK's comparison, as a test's expectation). With
// TARVO_UPDATE_GOLDEN=1 the comparison rewrites the file instead and skips
// the test; review the new picture before committing it. A mismatch writes
// the actual picture to <name>.actual.png in the working directory.
#include <string_view>

#include "tarvo/testing/screen_checks.h"

namespace tarvo::test {

using tarvo::CaptureArea;
using tarvo::CaptureScreen;

// Compares actual with tests/golden/<name>.png, or rewrites that file when
// asked to (and marks the test skipped).
void ExpectMatchesGolden(std::string_view name, const IndexedImage& actual);

}  // namespace tarvo::test
