/*
 * Plays a square-wave tone through an SDL audio device opened on demand. On sets the frequency and
 * starts playback; Off sets it to 0, pauses the device and schedules its release. SDL's audio
 * thread calls FillCallback for samples, and the atomic frequency carries the tone across to that
 * thread.
 */
#include "tarvo/platform/sdl/sdl_audio.h"

#include <cmath>

namespace tarvo {

void SquareWave::Fill(std::span<std::int16_t> samples, double frequency) {
  if (frequency <= 0) {
    for (std::int16_t& s : samples) s = 0;
    return;
  }
  const double step = frequency / sampleRate_;
  for (std::int16_t& s : samples) {
    s = phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
    phase_ += step;
    // A step can exceed 1, so floor drops all whole periods: divisor 1 gives a step of about
    // 27.06, which subtracting 1 once would not bring back below 1.
    phase_ -= std::floor(phase_);
  }
}

void Speaker::Close() {
  releaseAt_.reset();
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

bool Speaker::Open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // The failure is remembered, so later tones give up at once instead of asking the host again.
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 12 ms: the toolkit's beeps last 25 to 45 ms
  wanted.callback = &Speaker::FillCallback;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unavailable_ = true;
    return false;
  }
  return true;
}

void Speaker::FillCallback(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<Speaker*>(self);
  const std::span samples(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2);
  speaker->wave_.Fill(samples, speaker->frequency_.load(std::memory_order_relaxed));
}

void Speaker::On(std::uint16_t divisor) {
  releaseAt_.reset();
  // Stored before the device resumes, so the first buffer it asks for already has the new tone.
  frequency_.store(SpeakerFrequency(divisor), std::memory_order_relaxed);
  if (Open()) SDL_PauseAudioDevice(device_, 0);
}

void Speaker::Off() {
  frequency_.store(0, std::memory_order_relaxed);
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 1);
  releaseAt_ = SDL_GetTicks64() + kReleaseDelayMs;
}

std::optional<std::uint64_t> Speaker::ReleaseDue() const { return releaseAt_; }

void Speaker::ReleaseIfDue(std::uint64_t nowMs) {
  if (releaseAt_ && nowMs >= *releaseAt_) Close();
}

}  // namespace tarvo
