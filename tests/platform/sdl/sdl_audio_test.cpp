/*
 * Checks the square wave by its samples alone and the speaker by whether its audio device is open.
 * The wave tests fill buffers and look at sign changes, amplitude, silence and phase. The speaker
 * test takes one object through tones and releases on SDL's dummy driver, handing ReleaseIfDue the
 * time itself so that it never has to wait.
 */
#include "tarvo/platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarvo {
namespace {

int SignChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  // Zero counts as not positive, so 3000, 3000, -3000, 3000 has two changes and silence has none.
  for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
  return changes;
}

TEST(SquareWave, HasTheRequestedFrequencyAndAmplitude) {
  for (const double frequency : {440.0, 960.0, 1000.0, 18.2}) {
    SquareWave wave(44100, 3000);
    // One second of samples, so 440 Hz should give about 880 changes.
    std::vector<std::int16_t> second(44100);
    wave.Fill(second, frequency);
    // Two sign changes a period.
    EXPECT_NEAR(SignChanges(second), 2 * frequency, 2.0) << frequency;
    for (std::int16_t s : second) ASSERT_TRUE(s == 3000 || s == -3000) << frequency;
  }
}

TEST(SquareWave, ZeroFrequencyIsSilence) {
  SquareWave wave(44100, 3000);
  // Starts at 123 so that a Fill that wrote nothing would fail.
  std::vector<std::int16_t> samples(512, 123);
  wave.Fill(samples, 0);
  for (std::int16_t s : samples) ASSERT_EQ(s, 0);
}

TEST(SquareWave, ContinuesItsPhaseAcrossBuffers) {
  SquareWave whole(44100, 3000);
  SquareWave pieces(44100, 3000);
  std::vector<std::int16_t> expected(1000);
  whole.Fill(expected, 960);
  std::vector<std::int16_t> joined(1000);
  // At 960 Hz a period is about 45.9 samples, so the cut at 333 falls inside one and a phase
  // restarted there would show.
  pieces.Fill(std::span(joined).first(333), 960);
  pieces.Fill(std::span(joined).subspan(333), 960);
  EXPECT_EQ(joined, expected);
}

// Paused, an open device still keeps its audio thread turning, so it is
// let go a while after the last tone.
TEST(Speaker, LetsTheDeviceGoAWhileAfterTheLastTone) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  {
    Speaker speaker;
    EXPECT_FALSE(speaker.ReleaseDue()) << "no device yet";
    speaker.On(2711);
    ASSERT_TRUE(speaker.DeviceOpen());
    EXPECT_FALSE(speaker.ReleaseDue()) << "sounding";
    speaker.Off();
    const std::optional<std::uint64_t> due = speaker.ReleaseDue();
    ASSERT_TRUE(due);
    speaker.ReleaseIfDue(*due - 1);
    EXPECT_TRUE(speaker.DeviceOpen());

    speaker.On(1242);  // a tone before then keeps the device
    EXPECT_FALSE(speaker.ReleaseDue());
    // The earlier due time has no force while a tone sounds.
    speaker.ReleaseIfDue(*due);
    EXPECT_TRUE(speaker.DeviceOpen());

    speaker.Off();
    speaker.ReleaseIfDue(*speaker.ReleaseDue());
    EXPECT_FALSE(speaker.DeviceOpen());
    EXPECT_FALSE(speaker.ReleaseDue());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    speaker.On(2711);
    EXPECT_TRUE(speaker.DeviceOpen()) << "the next tone opens it again";
    speaker.Off();
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace tarvo
