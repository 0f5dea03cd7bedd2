// The control gallery run headless: its first screen against the golden
// picture, and a few of its controls at work.
//
// After an intended change of the look (or of the icons), refresh the
// golden picture with
//
//     TARVO_UPDATE_GOLDEN=1 ./build/tarvo-tests --gtest_filter='Gallery*'
//
// and review tests/golden/gallery.png before committing it. A mismatch
// writes the actual screen to gallery.actual.png in the working directory.
#include "gallery/gallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "controls/controls_fixture.h"
#include "core/input.h"
#include "core/platform/platform.h"
#include "core/platform/png_io.h"
#include "support/headless_run.h"

namespace tarvo::test {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(TARVO_TEST_DATA_DIR).parent_path() / "golden" / "gallery.png";
const std::filesystem::path kActual = "gallery.actual.png";

IndexedImage CaptureScreen() {
  const auto pixels = Screen().Pixels();
  return {kScreenWidth, kScreenHeight, {pixels.begin(), pixels.end()}};
}

bool UpdatingGolden() {
  const char* update = std::getenv("TARVO_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

// The first pixel, row by row, where the pictures differ; none when equal.
std::string FirstDifference(const IndexedImage& expected, const IndexedImage& actual) {
  if (expected.width != actual.width || expected.height != actual.height) {
    return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + " instead of " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  for (std::size_t i = 0; i < actual.indices.size(); ++i) {
    if (expected.indices[i] != actual.indices[i]) {
      const auto x = static_cast<int>(i % static_cast<std::size_t>(actual.width));
      const auto y = static_cast<int>(i / static_cast<std::size_t>(actual.width));
      return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is colour " +
             std::to_string(actual.indices[i]) + " instead of " + std::to_string(expected.indices[i]);
    }
  }
  return {};
}

TEST(Gallery, FirstScreenMatchesTheGoldenPicture) {
  HeadlessRun run;
  InstallIcons(run);
  IndexedImage actual;
  run.script().Check([&] { actual = CaptureScreen(); }, "capture the first screen").Key("\x1B");
  EXPECT_EQ(run.Run(gallery::GalleryMain), 0);
  ASSERT_EQ(actual.indices.size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));

  std::string error;
  if (UpdatingGolden()) {
    ASSERT_TRUE(WritePng(kGolden, actual, error)) << error;
    GTEST_SKIP() << "rewrote " << kGolden;
  }
  IndexedImage expected;
  ASSERT_TRUE(ReadPng(kGolden, expected, error)) << error << " (TARVO_UPDATE_GOLDEN=1 writes it)";
  const std::string difference = FirstDifference(expected, actual);
  if (!difference.empty()) {
    std::string writeError;
    const bool written = WritePng(kActual, actual, writeError);
    ADD_FAILURE() << "the gallery differs from " << kGolden << ": " << difference << "; the actual screen is in "
                  << (written ? std::filesystem::absolute(kActual).string() : "nowhere: " + writeError);
  }
}

// Screen positions of the gallery's controls: the window's border is 6
// pixels, each group's 2.
constexpr int kPressMeX = 66;
constexpr int kPressMeY = 67;
constexpr int kCounterX = 118;
constexpr int kCounterY = 61;

TEST(Gallery, PressMeCountsClicksAndAltPTooThenAltXQuits) {
  HeadlessRun run;
  InstallIcons(run);
  run.script()
      .Click(kPressMeX, kPressMeY)
      .Check([] { EXPECT_TRUE(TextDrawnAt("Clicks: 1", kCounterX, kCounterY, kBlack)); }, "one click")
      .Extended(kScanAltP)
      .Check([] { EXPECT_TRUE(TextDrawnAt("Clicks: 2", kCounterX, kCounterY, kBlack)); }, "two")
      .Extended(kScanAltX);
  EXPECT_EQ(run.Run(gallery::GalleryMain), 0) << "Alt+X quits";
}

constexpr int kGreetingX = 20;
constexpr int kGreetingY = 260;

TEST(Gallery, BothTextBoxesEditTheGreeting) {
  HeadlessRun run;
  InstallIcons(run);
  run.script()
      .Extended(kScanAltN)
      .Type("Ann\r")
      .Check([] { EXPECT_TRUE(TextDrawnAt("Hi, Ann!", kGreetingX, kGreetingY, kBlack)); }, "name")
      .Extended(kScanAltA)
      .Type("4217\r")  // the fourth digit does not fit
      .Check([] { EXPECT_TRUE(TextDrawnAt("Hi, Ann (421)!", kGreetingX, kGreetingY, kBlack)); }, "age")
      .Key("\x1B");
  EXPECT_EQ(run.Run(gallery::GalleryMain), 0);
}

}  // namespace
}  // namespace tarvo::test
