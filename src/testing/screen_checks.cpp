/*
 * Copies palette indices off the screen and judges them against a stored PNG. RequireScreen joins
 * the steps: capture, comparison, then an exception for an outcome that is neither a match nor a
 * rewrite. The environment is consulted at each comparison, so one variable switches a whole test
 * run from checking to rewriting.
 */
#include "tarvo/testing/screen_checks.h"

#include <cstdlib>
#include <string>

#include "tarvo/core/screen.h"

namespace tarvo {

namespace {

bool UpdatingGolden() {
  const char* update = std::getenv("TARVO_UPDATE_GOLDEN");
  // Only exactly "1" counts; unset, empty or "true" still compares.
  return update != nullptr && std::string(update) == "1";
}

}  // namespace

IndexedImage CaptureScreen() { return CaptureArea(0, 0, kScreenWidth - 1, kScreenHeight - 1); }

IndexedImage CaptureArea(int x1, int y1, int x2, int y2) {
  const Surface& screen = Screen();
  // Both corners belong to the area, so x from 10 to 12 is 3 wide.
  IndexedImage image{x2 - x1 + 1, y2 - y1 + 1, {}};
  image.indices.reserve(static_cast<std::size_t>(image.width * image.height));
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) image.indices.push_back(screen.Pixel(x, y));
  }
  return image;
}

std::string PictureDifference(const IndexedImage& expected, const IndexedImage& actual) {
  if (expected.width != actual.width || expected.height != actual.height) {
    return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + " instead of " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  for (std::size_t i = 0; i < actual.indices.size(); ++i) {
    if (expected.indices[i] != actual.indices[i]) {
      // Indices lie row by row: at width 640, index 1285 is x = 5, y = 2.
      const auto x = static_cast<int>(i % static_cast<std::size_t>(actual.width));
      const auto y = static_cast<int>(i / static_cast<std::size_t>(actual.width));
      return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is colour " +
             std::to_string(actual.indices[i]) + " instead of " + std::to_string(expected.indices[i]);
    }
  }
  return {};
}

GoldenOutcome CompareWithGolden(const std::filesystem::path& golden, const IndexedImage& actual) {
  std::string error;
  if (UpdatingGolden()) {
    // A failed rewrite shares the kind of an unreadable picture, so RequireScreen throws for it
    // with the writer's error.
    if (!WritePng(golden, actual, error)) return {GoldenOutcome::Kind::kMissing, error};
    return {GoldenOutcome::Kind::kRewritten, "rewrote " + golden.string()};
  }
  IndexedImage expected;
  if (!ReadPng(golden, expected, error)) {
    return {GoldenOutcome::Kind::kMissing, error + " (TARVO_UPDATE_GOLDEN=1 writes it)"};
  }
  const std::string difference = PictureDifference(expected, actual);
  if (difference.empty()) return {};
  // Only the stem is kept, so shots/box.png gives box.actual.png in the working directory and the
  // golden picture stays untouched.
  const std::filesystem::path actualFile = golden.stem().string() + ".actual.png";
  std::string writeError;
  const bool written = WritePng(actualFile, actual, writeError);
  // Failing to save the actual picture changes only the message, not the verdict.
  return {GoldenOutcome::Kind::kDifferent,
          "the picture differs from " + golden.string() + ": " + difference + "; the actual one is in " +
              (written ? std::filesystem::absolute(actualFile).string() : "nowhere: " + writeError)};
}

void Require(bool condition, std::string_view what) {
  if (!condition) throw CheckFailure(std::string(what));
}

void RequireScreen(const std::filesystem::path& golden) {
  const GoldenOutcome outcome = CompareWithGolden(golden, CaptureScreen());
  using Kind = GoldenOutcome::Kind;
  // A rewrite passes, so an updating run goes on to the script's later checks.
  Require(outcome.kind == Kind::kSame || outcome.kind == Kind::kRewritten, outcome.message);
}

}  // namespace tarvo
