#pragma once
/// @file
/// The test backend: no window, input from a Script, a virtual clock that
/// moves only with the script and the program's own sleeps, beeps and
/// console output recorded.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tarvo/platform/backend.h"
#include "tarvo/platform/headless/script.h"

namespace tarvo {

/// The script's verdict that the run went wrong; it ends the program and
/// reaches the test as it is.
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Thrown by the pump when the script has run dry while the program still
/// waits for input: the test fails at once instead of hanging. Only waiting
/// turns of the pump (PumpMode::kWait) take script steps; a poll never does,
/// so discarding type-ahead never swallows what the script types next.
class ScriptExhausted : public ScriptFailure {
 public:
  using ScriptFailure::ScriptFailure;
};

/// Thrown by the pump when the program waits at a step the script says it
/// must never reach.
class UnreachableStepReached : public ScriptFailure {
 public:
  using ScriptFailure::ScriptFailure;
};

struct RecordedBeep {
  std::uint16_t divisor = 0;
  double frequency = 0;       ///< of the divisor
  std::uint32_t startMs = 0;  ///< virtual time
  std::uint32_t durationMs = 0;
};

class HeadlessBackend : public Backend {
 public:
  struct Options {
    bool screenFails = false;
    std::string failureReason = "no display";
    bool mouse = true;
    LocalTime start{2026, 12, 20, 0, 10, 0, 0, 0};
    /// How many turns of the pump an exhausted script still allows (the
    /// program may look at the keyboard once or twice on its way out).
    int graceTurns = 16;
  };

  HeadlessBackend() : HeadlessBackend(Options{}) {}
  explicit HeadlessBackend(Options options);

  Script& script() { return script_; }

  bool OpenScreen(Platform& platform, std::string& reason) override;
  void CloseScreen() override;
  void SetTitle(std::string_view title) override { title_ = title; }
  void SetIcon(int width, int /*height*/, std::span<const std::uint8_t> indices) override {
    iconWidth_ = width;
    icon_.assign(indices.begin(), indices.end());
  }
  void Pump(Platform& platform, PumpMode mode) override;
  bool HasMouse() const override { return options_.mouse; }
  LocalTime Now() const override;
  void Sleep(Platform& platform, std::uint32_t milliseconds) override;
  void SpeakerOn(std::uint16_t divisor) override;
  void SpeakerOff() override;
  void ConsoleWrite(std::string_view bytes) override { console_ += bytes; }
  bool IsOwnFailure(const std::exception& error) const override {
    return dynamic_cast<const ScriptFailure*>(&error) != nullptr;
  }

  const std::string& title() const { return title_; }
  // The window's icon, row by row; empty when none was given.
  const std::vector<std::uint8_t>& icon() const { return icon_; }
  int iconWidth() const { return iconWidth_; }
  const std::string& console() const { return console_; }
  const std::vector<RecordedBeep>& beeps() const { return beeps_; }
  bool screenOpen() const { return screenOpen_; }
  std::uint32_t elapsedMs() const { return elapsedMs_; }
  std::uint64_t pumpTurns() const { return turns_; }

 private:
  Options options_;
  Script script_;
  std::string title_;
  std::vector<std::uint8_t> icon_;
  int iconWidth_ = 0;
  std::string console_;
  std::vector<RecordedBeep> beeps_;
  bool screenOpen_ = false;
  bool speakerOn_ = false;
  std::uint32_t elapsedMs_ = 0;
  std::uint64_t turns_ = 0;
  int idleTurns_ = 0;
};

}  // namespace tarvo
