#include "tarvo/platform/sdl/sdl_window_session.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tarvo/platform/key_codes.h"
#include "tarvo/platform/platform.h"
#include "tarvo/platform/sdl/sdl_screenshot.h"
#include "tarvo/platform/sdl/sdl_termination_signals.h"
#include "tarvo/platform/sdl/sdl_x11_errors.h"

namespace tarvo {
namespace {

bool IsHeadlessDriver(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy";
}

bool Asked(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && std::string_view(value) == "1";
}

// One line a present on standard output, flushed at once: "shown" and the
// window's rectangles sent, each as x,y,w,h.
void ReportPresent(const std::vector<Rect>& sent) {
  std::string line = "shown";
  for (const Rect& r : sent) {
    line +=
        ' ' + std::to_string(r.x) + ',' + std::to_string(r.y) + ',' + std::to_string(r.w) + ',' + std::to_string(r.h);
  }
  line += '\n';
  // Whoever asked reads it; a line it cannot take is its loss alone.
  const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
  static_cast<void>(written);
}

// Standard output closes first, which a measurement can see at once: the
// kernel's teardown of the process that follows is no part of starting (the
// release of the drive's directory watches alone can take milliseconds).
[[noreturn]] void EndAfterFirstFrame() {
  close(STDOUT_FILENO);
  std::_Exit(0);
}

bool PictureNeedsRedraw(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return false;
  }
}

}  // namespace

std::unique_ptr<SdlWindowSession> SdlWindowSession::Open(const std::string& utf8Title, int scale,
                                                         bool allowHeadlessVideo, std::string& reason) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal ends the program
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Tarvo");
  InstallX11ErrorHandler();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return nullptr;
  }
  // From here on the session's destructor stops the video again.
  std::unique_ptr<SdlWindowSession> session(new SdlWindowSession);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!allowHeadlessVideo && IsHeadlessDriver(driver)) {
    // Without X11 or Wayland SDL quietly falls back to an invisible window.
    reason = std::string("no display to open a window on (SDL found only its ") + driver + " video driver)";
    return nullptr;
  }
  if (!session->window_.Open(utf8Title, scale, reason)) return nullptr;
  ForgetX11WindowLoss();
  // The server's news of the window being destroyed comes only as these.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_StartTextInput();
  session->exitAfterFirstFrame_ = Asked("TARVO_EXIT_AFTER_FIRST_FRAME");
  session->reportPresents_ = Asked("TARVO_REPORT_PRESENTS");
  return session;
}

SdlWindowSession::~SdlWindowSession() {
  cursor_.Release();
  window_.Close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowSession::Pump(Platform& platform, PumpMode mode, std::optional<std::uint64_t> wakeAt) {
  // Without a window there is nothing to wait for or show; the program is
  // on its way out.
  if (lost_) return;
  // A program glances for input (the type-ahead it discards) before it
  // paints its first screen, so the first frame waits for a turn that
  // waits: it shows that screen, not the cleared one a moment earlier.
  const bool present = mode == PumpMode::kWait || firstFrameShown_;
  // What the program drew since the last turn goes out before any wait.
  Refresh(platform, present);
  TakeSignals(platform);
  if (!Drain(platform) && mode == PumpMode::kWait) Wait(platform, wakeAt);
  TakeSignals(platform);
  EndIfLost(platform);
  Refresh(platform, present);
}

void SdlWindowSession::TakeSignals(Platform& platform) {
  if (TakeTerminationRequest()) platform.RequestClose();
}

void SdlWindowSession::EndIfLost(Platform& platform) {
  if (!X11WindowLost()) return;
  lost_ = true;
  buttons_ = 0;
  ReportMouse(platform, 0, 0);
  throw ScreenLost("the window was destroyed");
}

void SdlWindowSession::Sleep(Platform& platform, std::uint32_t milliseconds) {
  if (lost_) {
    SDL_Delay(milliseconds);
    return;
  }
  const Uint64 deadline = SDL_GetTicks64() + milliseconds;
  Refresh(platform, true);
  // At least one turn for input, even when showing the frame took all the
  // time there was.
  do {
    Wait(platform, deadline);
    TakeSignals(platform);
    EndIfLost(platform);
    Refresh(platform, true);
  } while (SDL_GetTicks64() < deadline);
}

bool SdlWindowSession::Drain(Platform& platform) {
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    any = true;
    if (Handle(platform, event)) break;
  }
  return any;
}

void SdlWindowSession::Wait(Platform& platform, std::optional<std::uint64_t> wakeAt) {
  SDL_Event event;
  bool arrived = false;
  if (wakeAt) {
    const Uint64 now = SDL_GetTicks64();
    const Uint64 left = *wakeAt > now ? std::min<Uint64>(*wakeAt - now, INT_MAX) : 0;
    arrived = SDL_WaitEventTimeout(&event, static_cast<int>(left)) != 0;
  } else {
    arrived = SDL_WaitEvent(&event) != 0;
  }
  if (arrived && !Handle(platform, event)) Drain(platform);
}

bool SdlWindowSession::Handle(Platform& platform, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: HandleKeyDown(platform, event.key); break;
    case SDL_KEYUP: keys_.KeyUp(); break;
    case SDL_TEXTINPUT:
      for (const KeyString& key : keys_.Text(event.text)) platform.keyboard().Push(key);
      break;
    case SDL_MOUSEMOTION:
      buttons_ = DosButtons(event.motion.state);
      ReportMouse(platform, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::uint16_t button = DosButtons(SDL_BUTTON(event.button.button));
      buttons_ =
          static_cast<std::uint16_t>(event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | button) : (buttons_ & ~button));
      ReportMouse(platform, event.button.x, event.button.y);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (PictureNeedsRedraw(event.window.event)) windowChanged_ = true;
      break;
    case SDL_QUIT:
      // The toolkit has no close event: the request waits for the
      // program's own window, which takes it as its Alt+X.
      platform.RequestClose();
      break;
    case SDL_SYSWMEVENT: NoteIfX11WindowDestroyed(event); break;
    default: break;
  }
  return false;
}

void SdlWindowSession::HandleKeyDown(Platform& platform, const SDL_KeyboardEvent& event) {
  const TranslatedKey key = keys_.KeyDown(event);
  switch (key.host) {
    case HostKey::kToggleFullscreen:
      window_.ToggleFullscreen();
      windowChanged_ = true;
      break;
    case HostKey::kScreenshot: {
      std::string error;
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

void SdlWindowSession::ReportMouse(Platform& platform, int windowX, int windowY) {
  MouseState state = ScreenPointAt(windowX, windowY, window_.Geometry());
  state.buttons = buttons_;
  platform.mouseDriver().Report(state);
}

void SdlWindowSession::Refresh(Platform& platform, bool present) {
  const std::uint64_t revision = platform.screen().Revision();
  if (present && (windowChanged_ || revision != shownRevision_)) {
    const std::vector<Rect>& sent =
        window_.Present(platform.screen().Pixels(), platform.screen().TakeDamage(), windowChanged_);
    if (exitAfterFirstFrame_) EndAfterFirstFrame();
    if (reportPresents_ && !sent.empty()) ReportPresent(sent);
    shownRevision_ = revision;
    windowChanged_ = false;
    firstFrameShown_ = true;
  }
  cursor_.Apply(platform.mouseDriver().CursorShown(), window_.PictureInWindowUnits());
}

}  // namespace tarvo
