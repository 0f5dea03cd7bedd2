#pragma once
/// @file
/// What differs between the real window and the test harness: where the
/// screen is shown, where input, time and sound come from. Everything else
/// of the platform layer is shared code.
#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvo {

class Platform;

/// The screen went away under the program (the host destroyed its window):
/// thrown once by the event pump, after which the pump never waits again.
/// The program ends through its quit path, with its exit code, as when it
/// quits; whatever it was in the middle of (a dialog, a question before a
/// save) is left as if cancelled.
class ScreenLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Why the program turns the event pump.
enum class PumpMode {
  /// A glance for input that may already be there (discarding type-ahead):
  /// deliver what is pending, never wait.
  kPoll,
  /// The program can go on only when input changes (its modal loop, a wait
  /// for a button release, a blocking key read): deliver pending input and,
  /// when there is none, wait for the next host event. No caller needs a
  /// turn without one: time passing is waited for with Sleep.
  kWait,
};

struct LocalTime {
  int year = 2000;
  int month = 1;    ///< 1..12
  int day = 1;      ///< 1..31
  int weekday = 6;  ///< 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;  ///< 0..999
  int Hundredths() const { return millisecond / 10; }
  /// Milliseconds since midnight, the source of the BIOS tick counter.
  std::uint32_t MillisecondsOfDay() const;
};

class Backend {
 public:
  virtual ~Backend() = default;

  /// Opens the screen; false with the host's reason when it cannot.
  virtual bool OpenScreen(Platform& platform, std::string& reason) = 0;
  virtual void CloseScreen() = 0;
  virtual void SetTitle(std::string_view title) = 0;
  // The window's icon where the host shows one (title bar, task list):
  // palette numbers 0..15, row by row.
  virtual void SetIcon(int /*width*/, int /*height*/, std::span<const std::uint8_t> /*indices*/) {}

  /// Delivers pending host input into the platform's keyboard buffer and
  /// mouse driver and shows the framebuffer and cursor when they changed;
  /// in kWait mode, when nothing was pending, waits for the next host
  /// event, waking earlier only for what the backend itself has due.
  virtual void Pump(Platform& platform, PumpMode mode) = 0;

  /// Whether a pointing device is there (the mouse driver's reset answer).
  virtual bool HasMouse() const = 0;

  virtual LocalTime Now() const = 0;
  /// Lets milliseconds pass without spinning (input stays buffered).
  virtual void Sleep(Platform& platform, std::uint32_t milliseconds) = 0;

  /// The speaker, fed from timer channel 2: a square wave of 1193180 /
  /// divisor Hz while on.
  virtual void SpeakerOn(std::uint16_t divisor) = 0;
  virtual void SpeakerOff() = 0;

  /// The text console (standard output on the host).
  virtual void ConsoleWrite(std::string_view bytes) = 0;

  /// Whether an exception that ends the program is the backend's own (a test
  /// harness's verdict), to be passed on to whoever runs the program rather
  /// than reported as the program's failure.
  virtual bool IsOwnFailure(const std::exception& /*error*/) const { return false; }
};

}  // namespace tarvo
