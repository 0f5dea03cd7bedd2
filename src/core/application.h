#pragma once
// The application object: start-up of the machine, the run loop over the
// registered windows, and the teardown that ends the program.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tarvo/core/short_string.h"

namespace tarvo {

class Application;

// What the application needs of a registered window: to run it modally and
// to destroy it. The views layer's Window derives from this, so the core
// does not depend on the views built on it.
class ModalWindow {
 public:
  virtual ~ModalWindow() = default;
  // Runs the window until it is closed, then restores what it covered.
  virtual void Execute() = 0;
};

// Ends a program: thrown by Quit (after its exit handler) and by a failed
// start-up, caught by RunProgram, which closes the screen and returns the
// code. The application object is destroyed on the way.
struct ProgramExit {
  int code;
};

using ApplicationHandler = std::function<void(Application&)>;

class Application {
 public:
  // Opens the screen, creates CONFIG, ICONS and THEMES in the current
  // directory, loads configuration and theme, starts the mouse. A screen
  // that cannot be opened ends the program with code 1.
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ShortString name;
  ShortString version;
  ShortString author;
  ShortString icon;  // at most 8 characters
  std::uint8_t exitCode = 0;
  ApplicationHandler onStart;
  ApplicationHandler onExit;

  // The window registered last is the one Run executes. The application
  // owns it from now on.
  void AddWindow(std::unique_ptr<ModalWindow> window);
  [[noreturn]] void Run();
  [[noreturn]] void Quit();

 private:
  // Front is the most recently registered.
  std::vector<std::unique_ptr<ModalWindow>> windows_;
};

// The directory of the program file, with its trailing backslash.
ShortString ProgramDir();
// Where the icon of that name is read from: ICONS\<name>.BIN there.
ShortString IconPath(std::string_view name);
void ConsolePrint(std::string_view text);

}  // namespace tarvo
