#include "tarvo/platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "tarvo/platform/sdl/sdl_audio.h"
#include "tarvo/platform/sdl/sdl_utf8.h"
#include "tarvo/platform/sdl/sdl_window_session.h"

namespace tarvo {

int SdlBackend::instances_ = 0;

SdlBackend::SdlBackend(Options options) : options_(options), title_("Tarvo"), speaker_(std::make_unique<Speaker>()) {
  ++instances_;
}

SdlBackend::~SdlBackend() {
  session_.reset();
  speaker_.reset();
  // A program's console text ends where the program ended it (under DOS the
  // prompt then began a line of its own); here the shell's prompt would go
  // on behind it, so the terminal line is finished.
  if (consoleLineOpen_) ConsoleWrite("\n");
  // The last backend shuts SDL down whole, with the helpers (D-Bus, input
  // methods) that its subsystems started on the way.
  if (--instances_ == 0) SDL_Quit();
}

bool SdlBackend::OpenScreen(Platform& /*platform*/, std::string& reason) {
  if (!session_) session_ = SdlWindowSession::Open(title_, options_.scale, options_.allowHeadlessVideo, reason);
  return session_ != nullptr;
}

void SdlBackend::CloseScreen() { session_.reset(); }

void SdlBackend::SetTitle(std::string_view title) {
  title_ = Cp437ToUtf8(title);
  if (session_) session_->SetTitle(title_);
}

void SdlBackend::SetIcon(int width, int height, std::span<const std::uint8_t> indices) {
  if (session_) session_->SetIcon(width, height, indices);
}

void SdlBackend::Pump(Platform& platform, PumpMode mode) {
  // Waiting needs no tick: only the speaker's release is due at a time.
  if (session_) session_->Pump(platform, mode, speaker_->ReleaseDue());
  speaker_->ReleaseIfDue(SDL_GetTicks64());
}

void SdlBackend::Sleep(Platform& platform, std::uint32_t milliseconds) {
  if (session_) {
    session_->Sleep(platform, milliseconds);
  } else {
    SDL_Delay(milliseconds);
  }
}

void SdlBackend::SpeakerOn(std::uint16_t divisor) { speaker_->On(divisor); }

void SdlBackend::SpeakerOff() { speaker_->Off(); }

LocalTime SdlBackend::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.weekday = local.tm_wday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

void SdlBackend::ConsoleWrite(std::string_view bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
  consoleLineOpen_ = bytes.back() != '\n';
}

}  // namespace tarvo
