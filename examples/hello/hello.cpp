#include "hello.h"

#include <memory>

#include "tarvo/controls/button.h"
#include "tarvo/controls/label.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/views/window.h"

// [program]
void HelloMain() {
  tarvo::Application app;  // opens the screen, loads the configured theme
  app.name = "Hello";

  // The window is ours until AddWindow; its controls are the window's.
  auto window = std::make_unique<tarvo::Window>(0, 0, nullptr);
  window->Resize(300, 100);
  window->Center(tarvo::kCentreBoth);

  auto* greeting = new tarvo::Label(20, 20, "Hello!", window.get());
  greeting->width = 260;

  // \x7F marks the next letter as the hotkey; the key itself is added.
  auto* greet = new tarvo::Button(20, 60, "\x7FSay more", window.get());
  greet->AddKey(tarvo::ExtendedKey(tarvo::kScanAltS));
  greet->onClick = [greeting](tarvo::View&) {
    greeting->SetCaption("Hello from the Tarvo UI Library!");
    // A label is transparent: it paints its text and nothing behind it,
    // so its window repaints the area under the new text.
    greeting->parent->SetFlag(tarvo::kDirty);
  };

  auto* exit = new tarvo::Button(188, 60, "E\x7Fxit", window.get());
  exit->AddKey(tarvo::ExtendedKey(tarvo::kScanAltX));
  exit->AddKey(tarvo::kEscKey);
  exit->onClick = [&app](tarvo::View&) { app.Quit(); };

  app.AddWindow(std::move(window));
  app.Run();  // runs the window until a handler calls Quit
}
// [program]
