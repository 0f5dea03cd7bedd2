/*
 * Connects SDL's window, events and clock to a Platform. Events are read only inside Pump and
 * Sleep, on the caller's thread, so the window responds only while the program keeps calling them.
 * Both show what was drawn, take in events as keys or mouse reports, and show the picture again.
 * shownRevision_ and windowChanged_ decide whether the picture is presented, and buttons_ carries
 * the mouse buttons from one event to the next.
 */
#include "core/platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "core/input.h"
#include "core/platform/platform.h"
#include "core/platform/sdl/sdl_screenshot.h"
#include "core/platform/sdl/sdl_utf8.h"

namespace tarvo {
namespace {

// Idle, the pump sleeps in the host's event wait at most this long, so the
// program costs next to nothing while it waits for the user.
constexpr std::uint32_t kIdleWaitMs = 100;

// A null driver name counts as an empty one, and so as not headless.
bool IsHeadlessDriver(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy";
}

bool PictureNeedsRedraw(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

}  // namespace

int SdlBackend::instances_ = 0;

SdlBackend::SdlBackend(Options options) : options_(options), title_("Tarvo") { ++instances_; }

SdlBackend::~SdlBackend() {
  // Screen and speaker are closed by hand because the members' own destructors run after this
  // body, when SDL_Quit may already have been called.
  CloseScreen();
  speaker_.Close();
  // The last backend shuts SDL down whole, with the helpers (D-Bus, input
  // methods) that its subsystems started on the way.
  if (--instances_ == 0) SDL_Quit();
}

bool SdlBackend::OpenScreen(Platform& platform, std::string& reason) {
  if (window_.IsOpen()) return true;
  // The hints come before SDL_InitSubSystem because SDL reads some of them, such as the signal
  // one, only while starting.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal ends the program
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Tarvo");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  // Set only once the start has succeeded, so CloseScreen, which the failures below also use,
  // undoes exactly one start.
  videoStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!options_.allowHeadlessVideo && IsHeadlessDriver(driver)) {
    // Without X11 or Wayland SDL quietly falls back to an invisible window.
    reason = std::string("no display to open a window on (SDL found only its ") + driver + " video driver)";
    CloseScreen();
    return false;
  }
  if (!window_.Open(title_, options_.scale, reason)) {
    CloseScreen();
    return false;
  }
  // Makes SDL send the SDL_TEXTINPUT events from which Handle gets typed characters.
  SDL_StartTextInput();
  // A reopened window is empty even if the framebuffer has not changed since it was last shown, so
  // the revision alone would not trigger a redraw.
  windowChanged_ = true;
  Refresh(platform);
  return true;
}

void SdlBackend::CloseScreen() {
  cursor_.Release();
  window_.Close();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

void SdlBackend::SetTitle(std::string_view title) {
  // Kept in title_ as well, since HostWindow ignores a title while closed and OpenScreen passes
  // this one on.
  title_ = Cp437ToUtf8(title);
  window_.SetTitle(title_);
}

void SdlBackend::Pump(Platform& platform, PumpMode mode) {
  if (!window_.IsOpen()) return;
  // What the program drew since the last turn goes out before any wait.
  Refresh(platform);
  // Waits only when nothing was pending, so input that is already there is not held up. The wait
  // ends at the first event or after 100 ms; a caller that needs a key has to loop, as
  // Platform::ReadChar does.
  if (!Drain(platform) && mode == PumpMode::kWait) Wait(platform, kIdleWaitMs);
  Refresh(platform);
}

void SdlBackend::Sleep(Platform& platform, std::uint32_t milliseconds) {
  if (!window_.IsOpen()) {
    SDL_Delay(milliseconds);
    return;
  }
  // A fixed deadline keeps early wake-ups from shortening the sleep: if an event ends a 500 ms
  // wait after 120 ms, the next wait gets the remaining 380.
  const Uint64 deadline = SDL_GetTicks64() + milliseconds;
  Refresh(platform);
  for (Uint64 now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
    Wait(platform, static_cast<std::uint32_t>(deadline - now));
    Refresh(platform);
  }
}

bool SdlBackend::Drain(Platform& platform) {
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    Handle(platform, event);
    any = true;
  }
  return any;
}

void SdlBackend::Wait(Platform& platform, std::uint32_t milliseconds) {
  SDL_Event event;
  // SDL_WaitEventTimeout takes the event off the queue, so it must be handled here; Drain sees
  // only those behind it.
  if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds))) {
    Handle(platform, event);
    Drain(platform);
  }
}

void SdlBackend::Handle(Platform& platform, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      HandleKeyDown(platform, event.key);
      break;
    case SDL_KEYUP:
      keys_.KeyUp();
      break;
    case SDL_TEXTINPUT:
      // One text event can yield several keys; they are pushed in the order typed.
      for (const KeyString& key : keys_.Text(event.text)) platform.keyboard().Push(key);
      break;
    case SDL_MOUSEMOTION:
      // A motion event carries the state of all buttons, so it replaces buttons_ whole.
      buttons_ = DosButtons(event.motion.state);
      ReportMouse(platform, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Button events give a number, motion events a mask. SDL_BUTTON turns the number into that
      // mask, for example 3, the right button, into 4, so DosButtons serves both.
      const std::uint16_t button = DosButtons(SDL_BUTTON(event.button.button));
      buttons_ = static_cast<std::uint16_t>(event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | button)
                                                                        : (buttons_ & ~button));
      ReportMouse(platform, event.button.x, event.button.y);
      break;
    }
    case SDL_WINDOWEVENT:
      if (PictureNeedsRedraw(event.window.event)) windowChanged_ = true;
      break;
    case SDL_QUIT:
      // The toolkit has no close event: ask to exit as the program's own
      // Alt+X does, which also asks about unsaved work.
      platform.keyboard().Push(ExtendedKey(kScanAltX));
      break;
    default:
      break;
  }
}

// Fullscreen and screenshot keys are used up here and never reach the program's keyboard buffer.
void SdlBackend::HandleKeyDown(Platform& platform, const SDL_KeyboardEvent& event) {
  const TranslatedKey key = keys_.KeyDown(event);
  switch (key.host) {
    case HostKey::kToggleFullscreen:
      window_.ToggleFullscreen();
      windowChanged_ = true;
      break;
    case HostKey::kScreenshot: {
      std::string error;
      // Saves the framebuffer, not the scaled window, into the current working directory. A
      // failure is only reported on stderr and the program goes on.
      if (!SaveScreenshot(platform.screen(), std::filesystem::current_path(), error)) {
        std::cerr << "Screenshot not saved: " << error << '\n';
      }
      break;
    }
    case HostKey::kNone:
      if (!key.key.empty()) platform.keyboard().Push(key.key);
      break;
  }
}

// Uses the geometry of this moment, so positions stay right after a resize. Callers update
// buttons_ first, as the report includes it.
void SdlBackend::ReportMouse(Platform& platform, int windowX, int windowY) {
  MouseState state = ScreenPointAt(windowX, windowY, window_.Geometry());
  state.buttons = buttons_;
  platform.mouseDriver().Report(state);
}

void SdlBackend::Refresh(Platform& platform) {
  const std::uint64_t revision = platform.screen().Revision();
  if (windowChanged_ || revision != shownRevision_) {
    window_.Present(platform.screen().Pixels());
    shownRevision_ = revision;
    windowChanged_ = false;
  }
  // Applied on every call, because the program can show or hide the cursor without drawing
  // anything.
  cursor_.Apply(platform.mouseDriver().CursorShown(), window_.PictureInWindowUnits());
}

LocalTime SdlBackend::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
  LocalTime t;
  // std::tm counts years from 1900 and months from 0; its weekday 0 is Sunday.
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
  // Written by length, since a string_view need not end in a zero byte. The flush makes the text
  // appear at once even when stdout is buffered.
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

}  // namespace tarvo
