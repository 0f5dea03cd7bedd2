#pragma once
/// @file
/// The application object: start-up of the machine, the run loop over the
/// registered windows, and the teardown that ends the program.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "tarvo/core/short_string.h"

namespace tarvo {

class Application;

/// What the application needs of a registered window: to run it modally and
/// to destroy it. The views layer's Window derives from this, so the core
/// does not depend on the views built on it.
class ModalWindow {
 public:
  virtual ~ModalWindow() = default;
  /// Runs the window until it is closed, then restores what it covered.
  virtual void Execute() = 0;
};

/// Ends a program: thrown by Quit (after its exit handler) and by a failed
/// start-up, caught by RunProgram, which closes the screen and returns the
/// code. The application object is destroyed on the way.
struct ProgramExit {
  int code;
};

/// A handler of the application's start or exit; gets the application.
using ApplicationHandler = std::function<void(Application&)>;

/// The one application of a program: it brings up the machine, runs the
/// window registered last, again and again, and ends the program on Quit.
/// Constructed inside the program's body (what main gives tarvo::RunMain,
/// or a test tarvo::HeadlessRun::Run); Run and Quit never return.
class Application {
 public:
  /// Opens the screen, creates CONFIG, ICONS and THEMES in the current
  /// directory, loads configuration and theme, starts the mouse. A screen
  /// that cannot be opened ends the program with code 1. Throws
  /// std::logic_error, saying so, when no platform is running.
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ShortString name;            ///< the window's title and the about box's heading
  ShortString version;         ///< shown by the about box
  ShortString author;          ///< shown by the about box
  ShortString icon;            ///< an icon of ICONS for the about box, at most 8 characters
  std::uint8_t exitCode = 0;   ///< the program's exit code on Quit
  ApplicationHandler onStart;  ///< called once by Run, before the first window runs
  ApplicationHandler onExit;   ///< called by Quit, before anything is torn down

  /// The window registered last is the one Run executes. The application
  /// owns it from now on.
  void AddWindow(std::unique_ptr<ModalWindow> window);
  /// Discards pending input, shows the mouse cursor, calls onStart, then
  /// executes the window registered last until a handler calls Quit; with
  /// no window, quits at once.
  [[noreturn]] void Run();
  /// Calls onExit and ends the program with exitCode: the windows and the
  /// mouse are destroyed, the screen is closed, and the program's entry
  /// returns the code.
  [[noreturn]] void Quit();

 private:
  /// Front is the most recently registered.
  std::vector<std::unique_ptr<ModalWindow>> windows_;
};

/// The directory of the program file, with its trailing backslash.
ShortString ProgramDir();
/// Where the icon of that name is read from: ICONS\<name>.BIN there.
ShortString IconPath(std::string_view name);
/// Whether the bytes of an icon file hold its picture: a header that says
/// 32 x 32, and the pixels it announces. A file of the right size may still
/// announce another shape.
bool HoldsIconPicture(std::span<const std::uint8_t> file);
/// Writes text to the text console up to its first "$", with no line
/// break added.
void ConsolePrint(std::string_view text);

}  // namespace tarvo
