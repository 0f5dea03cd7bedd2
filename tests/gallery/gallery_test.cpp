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

#include <cstddef>

#include "controls/controls_fixture.h"
#include "support/golden.h"
#include "support/headless_run.h"
#include "tarvo/core/input.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {
namespace {

TEST(Gallery, FirstScreenMatchesTheGoldenPicture) {
  HeadlessRun run;
  InstallIcons(run);
  IndexedImage actual;
  run.script().Check([&] { actual = CaptureScreen(); }, "capture the first screen").Key("\x1B");
  EXPECT_EQ(run.Run(gallery::GalleryMain), 0);
  ASSERT_EQ(actual.indices.size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  ExpectMatchesGolden("gallery", actual);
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
