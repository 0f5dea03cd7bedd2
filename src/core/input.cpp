/*
 * Turns the platform's mouse, key and clock services into state and calls that the toolkit polls.
 * Once MouseDevice::Open has hooked the driver, its handler fills the global mouse, and the wait
 * loops pump events and read that state again. Keys come back as strings, where an empty one means
 * no key. Beep holds its tone through Delay, which counts clock ticks.
 */
#include "tarvo/core/input.h"

#include <algorithm>

#include "tarvo/core/theme.h"
#include "tarvo/platform/pc_timer.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

MouseDevice mouse;
KeyString currentKey;

namespace {

// The driver calls this whenever the mouse moves or a button changes; it
// reads the driver's state rather than trusting what came with the call.
void MouseEventHandler() {
  const MouseState state = CurrentPlatform().mouseDriver().Query();
  mouse.x = state.x;
  mouse.y = state.y;
  mouse.buttons = state.buttons;
}

}  // namespace

// Everything is zeroed first, so when the vector is unset or the reset finds no mouse, present
// stays 0 and Show, Hide and Close leave the driver alone.
void MouseDevice::Open() {
  x = y = 0;
  buttons = 0;
  visible = present = 0;
  Platform& platform = CurrentPlatform();
  if (!platform.MouseVectorSet()) return;
  present = platform.mouseDriver().Reset() != 0 ? 1 : 0;
  if (present == 0) return;
  platform.mouseDriver().SetEventHandler(0xFFFF, MouseEventHandler);
}

void MouseDevice::Close() {
  if (present != 0) {
    MouseDriver& driver = CurrentPlatform().mouseDriver();
    driver.SetEventHandler(0, nullptr);
    driver.SoftwareReset();
  }
  visible = present = 0;
}

void MouseDevice::Show() {
  if (present == 0) return;
  CurrentPlatform().mouseDriver().ShowCursor();
  visible = 1;
}

// A second Hide in a row does not reach the driver, because the first one has cleared visible.
void MouseDevice::Hide() {
  if (present == 0 || visible == 0) return;
  CurrentPlatform().mouseDriver().HideCursor();
  visible = 0;
}

void PumpEvents() { CurrentPlatform().Pump(PumpMode::kWait); }

void WaitForButtonsReleased() {
  while (mouse.buttons != 0) PumpEvents();
}

KeyString ReadKey() {
  Platform& platform = CurrentPlatform();
  if (!platform.CharWaiting(PumpMode::kWait)) return {};
  const std::uint8_t c = platform.ReadChar();
  // A nonzero byte is a whole key. Zero announces an extended key, whose code is the next byte, so
  // both must be read together.
  if (c != 0) return KeyString(1, static_cast<char>(c));
  return ExtendedKey(platform.ReadChar());
}

KeyString TakeCloseRequest() {
  if (!CurrentPlatform().TakeCloseRequest()) return {};
  return ExtendedKey(kScanAltX);
}

// Polls rather than waits, so the loop ends as soon as the queue is empty.
void FlushInput() {
  Platform& platform = CurrentPlatform();
  while (platform.CharWaiting(PumpMode::kPoll)) platform.ReadChar();
  WaitForButtonsReleased();
}

TextEntry::TextEntry(const ShortString& text) : platform_(CurrentPlatform()) {
  // The callback keeps a reference and copies the text at each call, so text must outlive this
  // object.
  platform_.host().SetTextEntry([&text] { return std::string(text); });
}

TextEntry::~TextEntry() { platform_.host().SetTextEntry(nullptr); }

void Delay(std::uint16_t milliseconds) {
  Platform& platform = CurrentPlatform();
  // 25 and 45 ms both divide to 0 and are raised to one tick.
  const std::uint32_t ticks = std::max<std::uint32_t>(milliseconds / 55, 1);
  const std::uint32_t start = platform.BiosTicks();
  for (;;) {
    const std::uint32_t now = platform.BiosTicks();
    // The counter restarts at midnight; count across it.
    const std::uint32_t elapsed = now >= start ? now - start : now + kTicksPerDay - start;
    // Across midnight, a start one tick before the day's end and a now of 1 give 2 elapsed ticks.
    if (elapsed >= ticks) return;
    const std::int64_t nextTickMs = TickStartMs(now + 1);
    const std::int64_t nowMs = platform.Now().MillisecondsOfDay();
    // The floor of 1 keeps a tick start already passed from turning into a huge unsigned sleep.
    platform.Sleep(static_cast<std::uint32_t>(std::max<std::int64_t>(1, nextTickMs - nowMs)));
  }
}

void Beep(std::uint16_t frequency, std::uint16_t milliseconds) {
  // A time of 0 must return here, since Delay would stretch it to a whole tick.
  if (frequency == 0 || milliseconds == 0) return;
  Backend& speaker = CurrentPlatform().backend();
  speaker.SpeakerOn(SpeakerDivisor(frequency));
  Delay(milliseconds);
  speaker.SpeakerOff();
}

void PlaySound(SoundKind kind) {
  if (config.soundOn == 0) return;
  if (kind == kErrorSound) {
    Beep(440, 45);
  } else if (kind == kNoticeSound) {
    Beep(960, 25);
  }
}

double ClockSeconds() {
  const LocalTime t = CurrentPlatform().Now();
  // Counting the day keeps differences right across midnight: day 2 at 01:00:00 is 172800 + 3600 =
  // 176400.
  const std::int32_t whole = t.day * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return static_cast<double>(whole) + t.Hundredths() / 100.0;
}

}  // namespace tarvo
