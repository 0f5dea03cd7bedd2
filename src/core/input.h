#pragma once
/// @file
/// Mouse, keyboard, sounds and time as the toolkit polls them.
#include <cstdint>

#include "tarvo/core/short_string.h"
#include "tarvo/platform/key_codes.h"
#include "tarvo/platform/mouse_buttons.h"

namespace tarvo {

/// The mouse as the program sees it: the event handler writes its fields
/// whenever the host reports mouse input, and wait loops read them afresh
/// on every pass.
class MouseDevice {
 public:
  std::int16_t x = 0;         ///< the cursor's screen column
  std::int16_t y = 0;         ///< the cursor's screen row
  std::uint16_t buttons = 0;  ///< bit 0 left, bit 1 right, bit 2 middle
  std::uint8_t visible = 0;   ///< whether the cursor is shown
  std::uint8_t present = 0;   ///< whether there is a mouse at all

  /// Detects, resets and hooks the driver (the application's start-up).
  void Open();
  /// Unhooks and resets the driver (the application's teardown).
  void Close();
  void Show();  ///< shows the cursor (painting hides it for its time)
  void Hide();
};

/// The one mouse, opened by the Application.
extern MouseDevice mouse;
/// The key of the running modal loop's iteration.
extern KeyString currentKey;

/// Lets the host deliver input: every wait of the toolkit is a loop around
/// this.
void PumpEvents();
/// Waits until no mouse button is down.
void WaitForButtonsReleased();

/// The next key: one waiting, or one that comes with the next host event;
/// empty when that event was no key.
KeyString ReadKey();
/// The host's request to end the program (its window's close button, a
/// termination signal) as the key the programs exit with, Alt+X, the way a
/// user would ask; empty when none is waiting. Taken once.
KeyString TakeCloseRequest();
/// Discards every waiting key, then waits until no mouse button is down.
void FlushInput();

class Platform;

/// While one lives the program reads typed text into text (a text box
/// edits): a host with an on-screen keyboard shows one for it, over what
/// text holds at each turn of the pump. One lives at a time.
class TextEntry {
 public:
  explicit TextEntry(const ShortString& text);
  ~TextEntry();
  TextEntry(const TextEntry&) = delete;
  TextEntry& operator=(const TextEntry&) = delete;

 private:
  Platform& platform_;
};

/// Lets at least that long pass in whole ticks of the clock (about 55 ms),
/// at least one; the keys typed meanwhile stay waiting.
void Delay(std::uint16_t milliseconds);
/// Sounds the speaker at frequency Hz for that long and returns after it;
/// nothing for a frequency or a time of 0.
void Beep(std::uint16_t frequency, std::uint16_t milliseconds);
/// The toolkit's two sounds; others play nothing.
enum SoundKind : std::uint8_t {
  kErrorSound = 0,   ///< 440 Hz, 45 ms
  kNoticeSound = 1,  ///< 960 Hz, 25 ms
};
/// Plays a sound of the toolkit, when the configuration has the sound on.
void PlaySound(SoundKind kind);
/// Seconds of the clock, to the hundredth, counted from the month's start:
/// for measuring short times, such as a double click's.
double ClockSeconds();

}  // namespace tarvo
