#pragma once
// An open window with the input that comes through it: the event pump
// turns host events into KeyStrings and mouse reports, shows the
// framebuffer when it changed and the cursor as the driver wants it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "tarvo/platform/backend.h"
#include "tarvo/platform/sdl/sdl_cursor.h"
#include "tarvo/platform/sdl/sdl_keymap.h"
#include "tarvo/platform/sdl/sdl_window.h"

namespace tarvo {

class SdlWindowSession {
 public:
  // Starts SDL's video and opens the window; nothing, with the reason,
  // when there is no display. SDL's offscreen and dummy drivers show
  // nothing, so they count as none unless allowed.
  static std::unique_ptr<SdlWindowSession> Open(const std::string& utf8Title, int scale, bool allowHeadlessVideo,
                                                std::string& reason);
  ~SdlWindowSession();
  SdlWindowSession(const SdlWindowSession&) = delete;
  SdlWindowSession& operator=(const SdlWindowSession&) = delete;

  void SetTitle(const std::string& utf8Title) { window_.SetTitle(utf8Title); }
  void SetIcon(int width, int height, std::span<const std::uint8_t> indices) {
    window_.SetIcon(width, height, indices);
  }
  // A waiting turn with nothing pending blocks until the host has an event,
  // or until wakeAt (SDL ticks) when given.
  void Pump(Platform& platform, PumpMode mode, std::optional<std::uint64_t> wakeAt);
  void Sleep(Platform& platform, std::uint32_t milliseconds);

 private:
  SdlWindowSession() = default;

  // Handles the pending events, up to the first press or release of a
  // mouse button: the program polls the buttons, and a click quicker than
  // one turn of its loop must still show it the button down and then up.
  // False when there was no event.
  bool Drain(Platform& platform);
  // Blocks until an event, or until wakeAt (SDL ticks) when given, then
  // drains.
  void Wait(Platform& platform, std::optional<std::uint64_t> wakeAt);
  // True when the event pressed or released a mouse button.
  bool Handle(Platform& platform, const SDL_Event& event);
  void HandleKeyDown(Platform& platform, const SDL_KeyboardEvent& event);
  void ReportMouse(Platform& platform, int windowX, int windowY);
  // Shows the framebuffer when it or the window changed (unless the turn
  // may not present), and the cursor.
  void Refresh(Platform& platform, bool present);
  // A termination signal that came is the program's close request.
  void TakeSignals(Platform& platform);
  // Throws ScreenLost, once, when the window was destroyed under the
  // program; from then on the pump neither waits nor shows anything.
  void EndIfLost(Platform& platform);

  HostWindow window_;
  HostCursor cursor_;
  KeyTranslator keys_;
  std::uint16_t buttons_ = 0;
  std::uint64_t shownRevision_ = 0;
  bool windowChanged_ = true;
  bool firstFrameShown_ = false;
  bool lost_ = false;
  // For measuring start-up: TARVO_EXIT_AFTER_FIRST_FRAME=1 closes standard
  // output and ends the process, without any teardown, as soon as its first
  // frame is on the screen.
  bool exitAfterFirstFrame_ = false;
  // For measuring input to screen: TARVO_REPORT_PRESENTS=1 writes a line
  // to standard output as each frame goes to the screen (ReportPresent).
  bool reportPresents_ = false;
};

}  // namespace tarvo
