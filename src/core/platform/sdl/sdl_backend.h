#pragma once
// The real window: SDL2 shows the framebuffer, and delivers the host's
// keyboard and mouse into the keyboard buffer and the mouse driver. The
// window's close button asks the program to exit the way its own keys do,
// with Alt+X; F11 toggles fullscreen and PrintScreen saves TARVOnnn.PNG.
#include <cstdint>
#include <string>

#include "core/platform/backend.h"
#include "core/platform/sdl/sdl_audio.h"
#include "core/platform/sdl/sdl_cursor.h"
#include "core/platform/sdl/sdl_keymap.h"
#include "core/platform/sdl/sdl_window.h"

union SDL_Event;

namespace tarvo {

class SdlBackend : public Backend {
 public:
  struct Options {
    // SDL's offscreen and dummy video drivers show nothing, so a real run
    // treats them as "no display"; tests may allow them.
    bool allowHeadlessVideo = false;
    // Whole factor of the 640 x 480 picture; 0 for the largest that fits.
    int scale = 0;
  };

  SdlBackend() : SdlBackend(Options{}) {}
  explicit SdlBackend(Options options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool OpenScreen(Platform& platform, std::string& reason) override;
  void CloseScreen() override;
  void SetTitle(std::string_view title) override;
  void Pump(Platform& platform, PumpMode mode) override;
  bool HasMouse() const override { return true; }
  LocalTime Now() const override;
  void Sleep(Platform& platform, std::uint32_t milliseconds) override;
  void SpeakerOn(std::uint16_t divisor) override { speaker_.On(divisor); }
  void SpeakerOff() override { speaker_.Off(); }
  void ConsoleWrite(std::string_view bytes) override;

 private:
  // Handles every pending event; false when there was none.
  bool Drain(Platform& platform);
  // Blocks until an event or the timeout, then drains.
  void Wait(Platform& platform, std::uint32_t milliseconds);
  void Handle(Platform& platform, const SDL_Event& event);
  void HandleKeyDown(Platform& platform, const SDL_KeyboardEvent& event);
  void ReportMouse(Platform& platform, int windowX, int windowY);
  // Shows the framebuffer when it or the window changed, and the cursor
  // as the driver wants it.
  void Refresh(Platform& platform);

  static int instances_;

  Options options_;
  std::string title_;  // UTF-8
  bool videoStarted_ = false;
  HostWindow window_;
  HostCursor cursor_;
  Speaker speaker_;
  KeyTranslator keys_;
  std::uint16_t buttons_ = 0;
  std::uint64_t shownRevision_ = 0;
  bool windowChanged_ = true;
};

}  // namespace tarvo
