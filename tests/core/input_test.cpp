/*
 * Checks keys, delays, ticks, sounds, clock and mouse against a virtual clock and a script of
 * input steps. The script is filled before the run, and its steps take effect as PumpEvents,
 * ReadKey or FlushInput work through them, so the number of such calls in a test matters. Time can
 * be set to any local moment through StartingAt, which makes the moments around midnight
 * repeatable. Tests that need the mouse or keys construct an Application first, while several of
 * the clock and sound tests need only the platform.
 */
#include "tarvo/core/input.h"

#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "tarvo/core/application.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/pc_timer.h"
#include "tarvo/platform/platform.h"

namespace tarvo {
namespace {

using test::HeadlessRun;

// A run whose virtual clock starts at the given local time.
HeadlessBackend::Options StartingAt(LocalTime start) {
  HeadlessBackend::Options options;
  options.start = start;
  return options;
}

TEST(ReadKey, OrdinaryExtendedAndNoKey) {
  HeadlessRun run;
  // The steps are read in this order, one per ReadKey. The last is a step without a key, so the
  // third call returns an empty string instead of waiting for more.
  run.script().Extended(kScanF1).Key("\r").Check([] {}, "idle");
  run.Run([] {
    Application app;
    EXPECT_EQ(ReadKey(), ExtendedKey(59));
    EXPECT_EQ(ReadKey(), "\r");
    EXPECT_EQ(ReadKey(), "");  // the check step delivers nothing
  });
}

TEST(FlushInput, DropsWaitingKeysAndWaitsForTheRelease) {
  HeadlessRun run;
  bool released = false;
  // Press takes two steps, a move and then the button; the final Check would set the flag only if
  // the script ran on past the release.
  run.script().Press(5, 5).Release().Check([&] { released = true; }, "released");
  run.Run([&] {
    Application app;
    PumpEvents();  // the move
    PumpEvents();  // the press
    CurrentPlatform().keyboard().Push("a");
    CurrentPlatform().keyboard().Push(ExtendedKey(kScanUp));
    CurrentPlatform().keyboard().Push("\x1B");
    // With no button held, FlushInput would have no release to wait for and the test would prove
    // nothing.
    ASSERT_EQ(mouse.buttons, 1);
    FlushInput();
    EXPECT_EQ(mouse.buttons, 0);
    EXPECT_FALSE(CurrentPlatform().keyboard().HasChar());
    EXPECT_FALSE(released);  // it returned at the release, not later
  });
}

// No button is down here, so FlushInput must not take a step from the script: doing so would lose
// the "a".
TEST(FlushInput, DoesNotSwallowWhatTheScriptTypesNext) {
  HeadlessRun run;
  run.script().Type("ab");
  run.Run([] {
    Application app;
    FlushInput();
    EXPECT_EQ(ReadKey(), "a");
    EXPECT_EQ(ReadKey(), "b");
  });
}

TEST(Delay, WaitsWholeTicks) {
  const struct {
    std::uint16_t ms;
    // The expected count is ms / 55 rounded down, but at least one: 54 / 55 is 0 and becomes 1,
    // and 1000 / 55 is 18.
    std::uint32_t ticks;
  } cases[] = {{0, 1}, {54, 1}, {55, 1}, {110, 2}, {1000, 18}};
  for (const auto& c : cases) {
    HeadlessRun run;
    run.Run([&] {
      Platform& platform = CurrentPlatform();
      // Start just past a tick, as most calls do.
      platform.Sleep(60);
      const std::uint32_t start = platform.BiosTicks();
      Delay(c.ms);
      EXPECT_EQ(platform.BiosTicks() - start, c.ticks) << c.ms << " ms";
    });
  }
}

TEST(Delay, EndsAcrossMidnight) {
  // Started in the last moments of the day, a delay still ends at its
  // n-th tick: midnight itself is one of them.
  const struct {
    int millisecond;  // of 23:59:59
    std::uint16_t ms;
    std::uint32_t atLeast;
    // From .950 midnight is 50 ms away and counts as the first tick; Delay(110) needs two, so it
    // ends roughly 55 ms later, near 105 ms. From .999 the first tick comes after 1 ms, and the
    // same delay ends near 56 ms. The tick count starts again at midnight, so waiting for a start
    // value plus n would not end here.
    std::uint32_t atMost;
  } cases[] = {{950, 110, 55, 110}, {950, 0, 1, 55}, {998, 0, 1, 55}, {999, 54, 1, 55}, {999, 110, 55, 110}};
  for (const auto& c : cases) {
    HeadlessRun run(StartingAt({2026, 12, 20, 0, 23, 59, 59, c.millisecond}));
    run.Run([&] { Delay(c.ms); });
    const std::uint32_t elapsed = run.backend().elapsedMs();
    EXPECT_GE(elapsed, c.atLeast) << "Delay(" << c.ms << ") from 23:59:59." << c.millisecond;
    EXPECT_LE(elapsed, c.atMost) << "Delay(" << c.ms << ") from 23:59:59." << c.millisecond;
  }
}

TEST(BiosTicks, TheLastTickOfTheDayLastsUntilMidnight) {
  // .943 is 57 ms before midnight, longer than an ordinary tick of about 55 ms, yet the count must
  // stay below kTicksPerDay.
  for (const int millisecond : {943, 998, 999}) {
    HeadlessRun run(StartingAt({2026, 12, 20, 0, 23, 59, 59, millisecond}));
    run.Run([&] { EXPECT_EQ(CurrentPlatform().BiosTicks(), kTicksPerDay - 1) << "23:59:59." << millisecond; });
  }
}

TEST(Sound, BeepsWhenSoundIsOnAndStaysSilentOtherwise) {
  HeadlessRun run;
  run.Run([&] {
    config.soundOn = 0;
    PlaySound(kErrorSound);
    PlaySound(kNoticeSound);
    EXPECT_TRUE(run.backend().beeps().empty());
    config.soundOn = 1;
    PlaySound(kErrorSound);
    PlaySound(kNoticeSound);
    // This value and the two beeps with a zero frequency or a zero length must add nothing, which
    // leaves the two beeps counted below.
    PlaySound(static_cast<SoundKind>(2));
    Beep(0, 100);
    Beep(440, 0);
  });
  const auto& beeps = run.backend().beeps();
  ASSERT_EQ(beeps.size(), 2u);
  // The timer takes a whole divisor: 1193180 / 440 is cut to 2711, which sounds at about 440.13
  // Hz, hence the tolerance of half a hertz.
  EXPECT_EQ(beeps[0].divisor, 1193180 / 440);
  EXPECT_NEAR(beeps[0].frequency, 440.0, 0.5);
  EXPECT_GT(beeps[0].durationMs, 0u);
  EXPECT_LE(beeps[0].durationMs, 55u);
  EXPECT_EQ(beeps[1].divisor, 1193180 / 960);
  EXPECT_LE(beeps[1].durationMs, 55u);
}

TEST(ClockSeconds, GrowsAcrossMidnightAndSeconds) {
  // Each call is a separate run, so the differences below hold only if the value comes from the
  // date and time, not from the start of the run.
  const auto at = [](int day, int hour, int minute, int second, int hundredths) {
    HeadlessRun run(StartingAt({2026, 12, day, 0, hour, minute, second, hundredths * 10}));
    double value = 0;
    run.Run([&] { value = ClockSeconds(); });
    return value;
  };
  EXPECT_NEAR(at(6, 0, 0, 0, 0) - at(5, 23, 59, 59, 99), 0.01, 1e-9);
  EXPECT_NEAR(at(5, 19, 0, 0, 0) - at(5, 18, 59, 59, 0), 1.0, 1e-9);
}

TEST(ClockSeconds, FollowsTheScriptedClock) {
  HeadlessRun run;
  run.script().Advance(450).Key("x");
  run.Run([] {
    const double before = ClockSeconds();
    ReadKey();
    EXPECT_NEAR(ClockSeconds() - before, 0.45, 1e-9);
  });
}

TEST(MouseDevice, ShowTwiceHideOnceHides) {
  HeadlessRun run;
  run.Run([] {
    Application app;
    mouse.Show();
    // A DOS mouse driver counts its show and hide calls, so one Hide must be enough here however
    // often Show was called.
    mouse.Show();
    mouse.Hide();
    EXPECT_EQ(mouse.visible, 0);
    EXPECT_FALSE(CurrentPlatform().mouseDriver().CursorShown());
    mouse.Show();
    EXPECT_TRUE(CurrentPlatform().mouseDriver().CursorShown());
  });
}

TEST(MouseDevice, HandlerFollowsTheDriverUntilClosed) {
  HeadlessRun run;
  run.script().Move(12, 34).Press(600, 340, kLeftButton | kRightButton).Move(1000, -5);
  run.Run([] {
    Application app;
    PumpEvents();
    EXPECT_EQ(mouse.x, 12);
    EXPECT_EQ(mouse.y, 34);
    PumpEvents();
    // The second pump of the Press: the first only moved the pointer, this one brings both
    // buttons, 1 + 2 = 3.
    PumpEvents();
    EXPECT_EQ(mouse.x, 600);
    EXPECT_EQ(mouse.buttons, 3);
    mouse.Close();
    PumpEvents();  // no handler any more: the words keep their values
    EXPECT_EQ(mouse.x, 600);
    EXPECT_EQ(mouse.y, 340);
  });
}

}  // namespace
}  // namespace tarvo
