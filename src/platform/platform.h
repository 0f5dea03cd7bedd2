#pragma once
/// @file
/// The machine the toolkit runs on: the screen, the keyboard buffer, the
/// mouse driver, the DOS drive, the clock and the speaker, over one backend.
/// Exactly one platform is current while a program runs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "tarvo/platform/backend.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/host_link.h"
#include "tarvo/platform/keyboard_buffer.h"
#include "tarvo/platform/mouse_driver.h"
#include "tarvo/platform/screen/surface.h"

namespace tarvo {

struct DriveLayout {
  std::filesystem::path root;                        ///< drive C:
  std::filesystem::path workingDir;                  ///< host working directory
  std::filesystem::path programFile;                 ///< the running program
  DriveWriters writers = DriveWriters::kAnyProcess;  ///< who may change the drive's files
};

class Platform {
 public:
  Platform(Backend& backend, const DriveLayout& layout);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Backend& backend() { return backend_; }
  Surface& screen() { return screen_; }
  KeyboardBuffer& keyboard() { return keyboard_; }
  MouseDriver& mouseDriver() { return mouseDriver_; }
  DosDrive& dos() { return dos_; }
  HostLink& host() { return host_; }

  /// The graphics surface: ResultCode is 0 once it is open, else a code
  /// whose failure ResultText describes.
  void Initialise(int driver, int mode, std::string_view driverDir);
  int ResultCode();  ///< returned and cleared
  std::string ResultText(int code) const;
  void CloseSurface();
  bool SurfaceOpen() const { return surfaceOpen_; }

  /// One turn of the event pump: host input into the keyboard buffer and
  /// the mouse driver, the screen shown when changed.
  void Pump(PumpMode mode) { backend_.Pump(*this, mode); }

  /// DOS console services. CharWaiting pumps (in the given mode) only when
  /// the buffer is empty.
  bool CharWaiting(PumpMode mode);
  std::uint8_t ReadChar();                  ///< waits (pumping) for a character
  void WriteString(std::string_view text);  ///< up to the first '$'
  LocalTime Now() const { return backend_.Now(); }
  std::uint32_t BiosTicks() const;  ///< ticks since midnight, about 18.2 a second
  void Sleep(std::uint32_t milliseconds) { backend_.Sleep(*this, milliseconds); }
  /// Interrupt 33h's vector is null when there is no mouse driver.
  bool MouseVectorSet() const { return backend_.HasMouse(); }

  // The host asks the program to end (its window's close button, a
  // termination signal). The request waits until the program takes it,
  // however long a dialog runs meanwhile; more requests before then are
  // the same one.
  void RequestClose() { closeRequested_ = true; }
  // Whether a request was waiting; it is taken.
  bool TakeCloseRequest() { return std::exchange(closeRequested_, false); }

 private:
  Backend& backend_;
  Surface screen_;
  KeyboardBuffer keyboard_;
  MouseDriver mouseDriver_;
  DosDrive dos_;
  HostLink host_;
  int resultCode_ = 0;
  std::string openFailure_;
  bool surfaceOpen_ = false;
  bool closeRequested_ = false;
  Platform* previous_ = nullptr;
};

/// The platform of the running program.
Platform& CurrentPlatform();
/// Whether one is current: a program runs on one.
bool PlatformRunning();
inline DosDrive& Dos() { return CurrentPlatform().dos(); }

inline constexpr int kEgaDriver = 3;
inline constexpr int kEgaMode640x350 = 1;

}  // namespace tarvo
