#include "tarvo/platform/pc_timer.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(SpeakerTone, IsTheTimerClockOverTheDivisor) {
  EXPECT_EQ(SpeakerDivisor(440), 2711);
  EXPECT_EQ(SpeakerDivisor(960), 1242);
  EXPECT_NEAR(SpeakerFrequency(2711), 440.125, 0.001);
  EXPECT_NEAR(SpeakerFrequency(1242), 960.69, 0.01);
  EXPECT_DOUBLE_EQ(SpeakerFrequency(1), 1193180.0);
  // Divisor 0 counts as 65536: the lowest tone.
  EXPECT_NEAR(SpeakerFrequency(0), 18.2065, 0.0001);
}

TEST(ClockTicks, RunAboutEighteenASecondFromMidnight) {
  struct Case {
    std::uint32_t ms;
    std::uint32_t tick;
  };
  // A tick is 65536 / 1193180 s, about 54.925 ms.
  for (const Case c : {Case{0, 0}, Case{54, 0}, Case{55, 1}, Case{1000, 18}, Case{3'600'000, 65543},
                       Case{86'399'999, kTicksPerDay - 1}}) {
    EXPECT_EQ(TickAt(c.ms), c.tick) << c.ms;
  }
  // Each tick starts within its own milliseconds, not the one before.
  for (const std::uint32_t tick : {1u, 2u, 18u, 65543u, kTicksPerDay - 1}) {
    EXPECT_EQ(TickAt(TickStartMs(tick)), tick) << tick;
    EXPECT_EQ(TickAt(TickStartMs(tick) - 1), tick - 1) << tick;
  }
}

}  // namespace
}  // namespace tarvo
