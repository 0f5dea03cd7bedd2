#pragma once
// Mouse, keyboard, sounds and time as the toolkit polls them.
#include <cstdint>

#include "tarvo/core/short_string.h"
#include "tarvo/platform/key_codes.h"
#include "tarvo/platform/mouse_buttons.h"

namespace tarvo {

class MouseDevice {
 public:
  // Written by the event handler whenever the host reports mouse input;
  // wait loops read them afresh on every pass (see PumpUntilReleased).
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t buttons = 0;
  std::uint8_t visible = 0;
  std::uint8_t present = 0;

  // Detects, resets and hooks the driver (the application's start-up).
  void Open();
  // Unhooks and resets the driver (the application's teardown).
  void Close();
  void Show();
  void Hide();
};

extern MouseDevice mouse;
// The key of the running modal loop's iteration.
extern KeyString currentKey;

// Lets the host deliver input: every wait of the toolkit is a loop around
// this.
void PumpEvents();
// Waits until no mouse button is down.
void WaitForButtonsReleased();

KeyString ReadKey();
void FlushInput();

class Platform;

// While one lives the program reads typed text into text (a text box
// edits): a host with an on-screen keyboard shows one for it, over what
// text holds at each turn of the pump. One lives at a time.
class TextEntry {
 public:
  explicit TextEntry(const ShortString& text);
  ~TextEntry();
  TextEntry(const TextEntry&) = delete;
  TextEntry& operator=(const TextEntry&) = delete;

 private:
  Platform& platform_;
};

void Delay(std::uint16_t milliseconds);
void Beep(std::uint16_t frequency, std::uint16_t milliseconds);
// The toolkit's two sounds; others play nothing.
enum SoundKind : std::uint8_t {
  kErrorSound = 0,   // 440 Hz, 45 ms
  kNoticeSound = 1,  // 960 Hz, 25 ms
};
void PlaySound(SoundKind kind);
double ClockSeconds();

}  // namespace tarvo
