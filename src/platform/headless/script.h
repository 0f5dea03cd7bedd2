#pragma once
/// @file
/// A scripted session for the headless backend: mouse moves, presses and
/// releases, keys, typed text, clock advances, and checkpoints that run a
/// test's assertions or save the screen. Each turn of the event pump takes
/// the next step, as if the user acted while the program waited.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "tarvo/platform/key_codes.h"

namespace tarvo {

class Script {
 public:
  struct Step {
    enum class Kind { kMove, kButtons, kKey, kAdvance, kCheck, kSaveScreen, kUnreachable, kCloseRequest, kLoseScreen };
    Kind kind = Kind::kMove;
    int x = 0;
    int y = 0;
    std::uint16_t buttons = 0;
    KeyString key;
    std::uint32_t milliseconds = 0;
    std::function<void()> check;
    std::filesystem::path file;
    std::string label;  ///< how a failure names the step
  };

  Script& Move(int x, int y);
  /// Sets the whole button word (1 left, 2 right, 4 middle).
  Script& Buttons(std::uint16_t buttons);
  Script& Press(int x, int y, std::uint16_t buttons = 1);  ///< move, then press
  Script& Release();
  /// Move, press the left button and release it at (x, y).
  Script& Click(int x, int y);
  Script& Key(std::string_view key);
  Script& Extended(std::uint8_t scanCode);  ///< character 0 + scan code
  Script& Type(std::string_view text);      ///< one key per character
  Script& Advance(std::uint32_t milliseconds);
  /// Runs when the program next waits for input, after everything the
  /// earlier steps caused has been done and painted.
  Script& Check(std::function<void()> check, std::string label = "check");
  Script& SaveScreen(std::filesystem::path file);
  /// The host asks the program to end, as the window's close button or a
  /// termination signal does.
  Script& CloseRequest();
  /// The host takes the screen away (the window destroyed under the
  /// program): this turn of the pump throws ScreenLost.
  Script& LoseScreen();
  /// A point the program must never wait at: it should have ended before
  /// (an Exit with nothing to ask, say). Reaching it fails the run.
  Script& Unreachable(std::string label);

  bool Empty() const { return steps_.empty(); }
  Step Next();
  const std::string& LastLabel() const { return lastLabel_; }

 private:
  Script& Add(Step step);
  std::deque<Step> steps_;
  std::size_t taken_ = 0;
  std::string lastLabel_ = "(start)";
};

}  // namespace tarvo
