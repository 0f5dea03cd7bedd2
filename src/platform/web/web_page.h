#pragma once
// The page around the program, as C++ sees it: the calls into the page's
// script (web/tarvo-page.js) that show the screen, hand over input, play
// the speaker and keep the file controls. Only the web backend uses them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/platform/backend.h"
#include "tarvo/platform/screen/screen_damage.h"
#include "tarvo/platform/web/web_keys.h"
#include "tarvo/platform/web/web_pointer.h"

namespace tarvo::page {

// False, with the reason, when the page has no canvas for the screen.
bool OpenScreen(std::string& reason);
void CloseScreen();
void SetTitle(std::string_view cp437);
// 640 x 350 pixels, 4 bytes each (red, green, blue, alpha), row by row,
// of which the areas go to the canvas.
void Present(std::span<const std::uint8_t> rgba, std::span<const ScreenArea> areas);
void ShowCursor(bool shown);

// One event from the page's input queue. The key's texts live in the
// event: copy it, and the key's views point into the copy's own texts.
class InputEvent {
 public:
  enum class Kind { kKey, kMouse };
  Kind kind = Kind::kKey;
  CanvasPoint point;
  int buttons = 0;  // the browser's buttons of a mouse event
  // The key of a key event.
  BrowserKey Key() const;

 private:
  friend std::optional<InputEvent> TakeInput();
  static constexpr std::size_t kTextBytes = 32;
  char name_[kTextBytes] = {};
  char code_[kTextBytes] = {};
  char32_t character_ = 0;
  int modifiers_ = 0;
};

std::optional<InputEvent> TakeInput();
// Suspends the program (the browser runs on) until the next input event or
// upload arrives or, unless they are negative, the milliseconds have passed.
void WaitForInput(double milliseconds);
// Milliseconds on the browser's monotonic clock.
double Milliseconds();
LocalTime Now();

// A square wave of that frequency; 0 is silence.
void Speaker(double frequency);
void ConsoleWrite(std::string_view cp437);

// The page's file controls: shown once the program takes such files.
void OfferFiles(const std::string& hostDirectory, std::string_view dosDirectory, std::string_view extension);
struct Upload {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
std::optional<Upload> TakeUpload();
void ReportUpload(bool saved, std::string_view message);

// Mounts the browser's persistent storage at the directory (IndexedDB,
// through emscripten's IDBFS) and fills it with what was stored there.
// Only one page at a time keeps a directory; elsewhere, and where the
// browser keeps no storage for the page, it lives only as long as the
// page.
enum class Storage { kKept, kNoStorage, kKeptByAnotherPage };
Storage MountPersistent(const std::string& hostDirectory);
// Shown to the user: the storage, the files shipped with the page.
void Notice(std::string_view text);

void ProgramEnded(int exitCode);

}  // namespace tarvo::page
