#pragma once
/// @file
/// The real window: SDL2 shows the framebuffer, and delivers the host's
/// keyboard and mouse into the keyboard buffer and the mouse driver. The
/// window's close button asks the program to exit the way its own keys do,
/// with Alt+X; F11 toggles fullscreen and PrintScreen saves TARVOnnn.PNG.
/// No SDL header shows through here, so the program entry stays free of it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "tarvo/platform/backend.h"

namespace tarvo {

class SdlWindowSession;
class Speaker;

class SdlBackend : public Backend {
 public:
  struct Options {
    /// SDL's offscreen and dummy video drivers show nothing, so a real run
    /// treats them as "no display"; tests may allow them.
    bool allowHeadlessVideo = false;
    /// Whole factor of the 640 x 480 picture; 0 for the largest that fits.
    int scale = 0;
  };

  SdlBackend() : SdlBackend(Options{}) {}
  explicit SdlBackend(Options options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool OpenScreen(Platform& platform, std::string& reason) override;
  void CloseScreen() override;
  void SetTitle(std::string_view title) override;
  void SetIcon(int width, int height, std::span<const std::uint8_t> indices) override;
  void Pump(Platform& platform, PumpMode mode) override;
  bool HasMouse() const override { return true; }
  LocalTime Now() const override;
  void Sleep(Platform& platform, std::uint32_t milliseconds) override;
  void SpeakerOn(std::uint16_t divisor) override;
  void SpeakerOff() override;
  void ConsoleWrite(std::string_view bytes) override;

 private:
  static int instances_;

  Options options_;
  std::string title_;                          ///< UTF-8
  std::unique_ptr<SdlWindowSession> session_;  ///< while the screen is open
  std::unique_ptr<Speaker> speaker_;
  bool consoleLineOpen_ = false;  // the last console byte was no line break
};

}  // namespace tarvo
