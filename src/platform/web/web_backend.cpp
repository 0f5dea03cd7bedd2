/*
 * Carries the program's screen, input, sound and clock calls to the page. Each Pump sends new
 * drawing to the canvas, takes uploads, moves queued input into the keyboard and mouse driver, and
 * waits only when asked to and nothing came. Members remember what the page last received, so
 * Refresh sends only differences.
 */
#include "tarvo/platform/web/web_backend.h"

#include "tarvo/platform/pc_timer.h"
#include "tarvo/platform/platform.h"
#include "tarvo/platform/web/web_keys.h"
#include "tarvo/platform/web/web_page.h"
#include "tarvo/platform/web/web_pointer.h"

namespace tarvo {

WebBackend::WebBackend(std::filesystem::path driveRoot, std::optional<FileOffer> offer)
    : driveRoot_(std::move(driveRoot)), offer_(offer) {}

bool WebBackend::OpenScreen(Platform& platform, std::string& reason) {
  if (!page::OpenScreen(reason)) return false;
  platform.host().SetReadmeAddress(page::ReadmeAddress());
  screenOpen_ = true;
  // Forgetting the last picture makes the next Refresh convert and send the whole frame. The
  // cursor's -1 equals neither 0 nor 1, so its state is sent again too.
  shownOnce_ = false;
  cursorShown_ = -1;
  if (offer_) page::OfferFiles((driveRoot_ / offer_->directory).string(), offer_->directory, offer_->extension);
  return true;
}

void WebBackend::CloseScreen() {
  page::CloseScreen();
  screenOpen_ = false;
}

void WebBackend::SetTitle(std::string_view title) { page::SetTitle(title); }

void WebBackend::Pump(Platform& platform, PumpMode mode) {
  // What the program drew since the last turn goes out before any wait.
  Refresh(platform);
  // An upload the program is to show gives it a turn of its loop at once.
  const bool askedToShow = TakeUploads(platform);
  // Waiting needs no tick: only input or an upload ends the wait.
  if (!Drain(platform) && !askedToShow && mode == PumpMode::kWait) Wait(platform, std::nullopt);
  Refresh(platform);
}

// Input ends a wait early, so the time left is worked out again: a key 30 ms into a Sleep of 100
// leads to a second wait of about 70. Input that comes meanwhile still reaches the keyboard and
// mouse driver.
void WebBackend::Sleep(Platform& platform, std::uint32_t milliseconds) {
  const double deadline = page::Milliseconds() + milliseconds;
  Refresh(platform);
  for (double now = page::Milliseconds(); now < deadline; now = page::Milliseconds()) {
    Wait(platform, deadline - now);
    Refresh(platform);
  }
}

bool WebBackend::Drain(Platform& platform) {
  bool any = false;
  while (const std::optional<page::InputEvent> event = page::TakeInput()) {
    any = true;
    if (event->kind == page::InputEvent::Kind::kKey) {
      const KeyString key = KeyStringOf(event->Key());
      // A key without a code is dropped, yet it counts as input, so Pump does not go on to wait
      // after it.
      if (!key.empty()) platform.keyboard().Push(key);
      continue;
    }
    MouseState state = ScreenPointOf(event->point);
    state.buttons = DriverButtons(event->buttons);
    platform.mouseDriver().Report(state);
    // The comparison is with the mouse event before, even one from an earlier call: a move with
    // the same buttons lets the loop go on, while a press and a release queued together take two
    // calls.
    const bool pressedOrReleased = state.buttons != buttons_;
    buttons_ = state.buttons;
    if (pressedOrReleased) break;
  }
  return any;
}

void WebBackend::Wait(Platform& platform, std::optional<double> milliseconds) {
  page::WaitForInput(milliseconds.value_or(-1));
  Drain(platform);
}

bool WebBackend::TakeUploads(Platform& platform) {
  bool askedToShow = false;
  if (!offer_) return askedToShow;
  while (const std::optional<page::Upload> upload = page::TakeUpload()) {
    const UploadResult result = AcceptUpload(driveRoot_, *offer_, upload->name, upload->bytes);
    if (result.saved && upload->show) {
      platform.host().AskToShow(result.dosPath);
      askedToShow = true;
    }
    page::ReportUpload(result.saved, result.message);
  }
  return askedToShow;
}

void WebBackend::Refresh(Platform& platform) {
  if (!screenOpen_) return;
  const std::uint64_t revision = platform.screen().Revision();
  if (!shownOnce_ || revision != shownRevision_) {
    // What was drawn since the last time, or all of it the first time.
    std::vector<ScreenArea> drawn = platform.screen().TakeDamage();
    const std::vector<ScreenArea>& shown = shownOnce_ ? frame_.Update(platform.screen().Pixels(), std::move(drawn))
                                                      : frame_.UpdateAll(platform.screen().Pixels());
    // The whole frame is handed over along with the areas that changed. The list belongs to frame_
    // and holds only until its next update.
    page::Present(frame_.Bytes(), shown);
    shownRevision_ = revision;
    shownOnce_ = true;
  }
  const bool shown = platform.mouseDriver().CursorShown();
  if (cursorShown_ != static_cast<int>(shown)) {
    page::ShowCursor(shown);
    cursorShown_ = shown;
  }
  TellHost(platform.host());
}

// Each turn, before any wait: whenever the page's script runs, the
// program waits, and what the page was told is how things are.
void WebBackend::TellHost(const HostLink& host) {
  const bool unsaved = host.HasUnsavedChanges();
  if (unsaved != unsavedTold_) {
    page::TellUnsavedChanges(unsaved);
    unsavedTold_ = unsaved;
  }
  std::optional<std::string> text = host.TextEntry();
  // No entry and an empty entry differ here: going from nothing to an empty text is told, and so
  // is going back.
  if (text != textEntryTold_) {
    page::TellTextEntry(text);
    textEntryTold_ = std::move(text);
  }
}

LocalTime WebBackend::Now() const { return page::Now(); }

void WebBackend::SpeakerOn(std::uint16_t divisor) { page::Speaker(SpeakerFrequency(divisor)); }

// Silence is asked for as frequency 0, through the same call as a tone.
void WebBackend::SpeakerOff() { page::Speaker(0); }

void WebBackend::ConsoleWrite(std::string_view bytes) { page::ConsoleWrite(bytes); }

void WebBackend::ProgramEnded(int exitCode) { page::ProgramEnded(exitCode); }

}  // namespace tarvo
