#pragma once
// The PC speaker through the host's audio device: a square wave of
// 1193180 / divisor Hz while on. A host without audio stays silent.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "tarvo/platform/pc_timer.h"

namespace tarvo {

// A square wave that keeps its phase across buffers and frequency changes,
// so consecutive buffers join without clicks.
class SquareWave {
 public:
  SquareWave(int sampleRate, std::int16_t amplitude) : sampleRate_(sampleRate), amplitude_(amplitude) {}
  // Frequency 0 fills silence.
  void Fill(std::span<std::int16_t> samples, double frequency);

 private:
  int sampleRate_;
  std::int16_t amplitude_;
  double phase_ = 0;  // 0..1, the first half high
};

class Speaker {
 public:
  Speaker() = default;
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;
  ~Speaker() { Close(); }

  // The device opens at the first tone.
  void On(std::uint16_t divisor);
  // Silences the device and lets it go a little later (ReleaseDue): an open
  // device keeps its audio thread busy even when paused.
  void Off();
  // Releases the device; the next tone opens it again.
  void Close();

  // When (SDL ticks) the silent device is to be let go; nothing while a
  // tone sounds or no device is open.
  std::optional<std::uint64_t> ReleaseDue() const;
  // Closes the device when that time has come by nowMs.
  void ReleaseIfDue(std::uint64_t nowMs);
  bool DeviceOpen() const { return device_ != 0; }

 private:
  bool Open();
  static void FillCallback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;
  std::optional<std::uint64_t> releaseAt_;
  // The audio thread reads it; 0 while silent.
  std::atomic<double> frequency_{0};
  SquareWave wave_{kSampleRate, kAmplitude};

  // Long enough for the last buffers of a tone to play out, and for the
  // beeps of one message to share the device.
  static constexpr std::uint64_t kReleaseDelayMs = 500;
  static constexpr int kSampleRate = 44100;
  static constexpr std::int16_t kAmplitude = 4000;  // modest: an eighth of full scale
};

}  // namespace tarvo
