/*
 * Turns a golden comparison's outcome into the running test's result.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include "support/test_data.h"

namespace tarvo::test {

void ExpectMatchesGolden(std::string_view name, const IndexedImage& actual) {
  const GoldenOutcome outcome = CompareWithGolden(GoldenFile(name), actual);
  switch (outcome.kind) {
    case GoldenOutcome::Kind::kSame: return;
    // GTEST_SKIP returns from this function itself, so control never falls into the failure cases
    // below.
    case GoldenOutcome::Kind::kRewritten: GTEST_SKIP() << outcome.message;
    case GoldenOutcome::Kind::kMissing:
    case GoldenOutcome::Kind::kDifferent: ADD_FAILURE() << outcome.message; return;
  }
}

}  // namespace tarvo::test
