#pragma once
/// @file
/// The browser page: the framebuffer drawn to the page's canvas in the EGA
/// colours, mouse and keys from the page's input queue, the speaker through
/// Web Audio, the clock from the browser's. Waiting for input suspends the
/// program (emscripten's ASYNCIFY) and lets the browser run, so the blocking
/// loops of the toolkit stay as they are and an idle page costs next to
/// nothing. Uploads from the page's file controls arrive between two turns
/// of the pump, where the program touches no file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tarvo/platform/backend.h"
#include "tarvo/platform/host_link.h"
#include "tarvo/platform/web/web_files.h"
#include "tarvo/platform/web/web_frame.h"

namespace tarvo {

class WebBackend : public Backend {
 public:
  /// With an offer, the page's file controls put uploads into the drive
  /// whose host root is driveRoot.
  WebBackend(std::filesystem::path driveRoot, std::optional<FileOffer> offer);

  bool OpenScreen(Platform& platform, std::string& reason) override;
  void CloseScreen() override;
  void SetTitle(std::string_view title) override;
  void Pump(Platform& platform, PumpMode mode) override;
  bool HasMouse() const override { return true; }
  LocalTime Now() const override;
  void Sleep(Platform& platform, std::uint32_t milliseconds) override;
  void SpeakerOn(std::uint16_t divisor) override;
  void SpeakerOff() override;
  void ConsoleWrite(std::string_view bytes) override;

  /// Tells the page that the program has ended, and how.
  void ProgramEnded(int exitCode);

 private:
  /// Handles the queued input up to the first press or release of a mouse
  /// button: the program polls the buttons, and a click quicker than one
  /// turn of its loop must still show it the button down and then up.
  /// False when there was none.
  bool Drain(Platform& platform);
  /// Suspends until input arrives or the milliseconds, if any, have passed,
  /// then drains.
  void Wait(Platform& platform, std::optional<double> milliseconds);
  /// A saved upload the page asks to show, the program is asked to show;
  /// whether it was.
  bool TakeUploads(Platform& platform);
  /// Shows the framebuffer when it changed, and the cursor as the driver
  /// wants it; tells the page what the program tells its host.
  void Refresh(Platform& platform);
  void TellHost(const HostLink& host);

  std::filesystem::path driveRoot_;
  std::optional<FileOffer> offer_;
  bool screenOpen_ = false;
  PageFrame frame_;
  std::uint64_t shownRevision_ = 0;
  bool shownOnce_ = false;
  int cursorShown_ = -1;  ///< unknown until first shown
  std::uint16_t buttons_ = 0;
  // What the page was told last.
  bool unsavedTold_ = false;
  std::optional<std::string> textEntryTold_;
};

}  // namespace tarvo
