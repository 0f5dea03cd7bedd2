#pragma once
// Mouse, keyboard, sounds and time as the toolkit polls them.
#include <cstdint>

#include "core/short_string.h"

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
void Delay(std::uint16_t milliseconds);
void Beep(std::uint16_t frequency, std::uint16_t milliseconds);
void PlaySound(std::uint8_t kind);
double ClockSeconds();

// Scan codes the toolkit names.
enum ScanCode : std::uint8_t {
  kScanShiftTab = 15,
  kScanAltW = 17,
  kScanAltR = 19,
  kScanAltU = 22,
  kScanAltI = 23,
  kScanAltO = 24,
  kScanAltP = 25,
  kScanAltA = 30,
  kScanAltS = 31,
  kScanAltD = 32,
  kScanAltF = 33,
  kScanAltX = 45,
  kScanAltC = 46,
  kScanAltV = 47,
  kScanAltB = 48,
  kScanAltN = 49,
  kScanAltM = 50,
  kScanF1 = 59,
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanInsert = 82,
  kScanDelete = 83,
};

}  // namespace tarvo
