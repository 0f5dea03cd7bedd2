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
  bool show = false;  // the program is to show it once saved (a shared link's)
};
std::optional<Upload> TakeUpload();
void ReportUpload(bool saved, std::string_view message);

// What the program tells the page: whether leaving it loses changes, and
// what the text being typed holds (nothing while none is).
void TellUnsavedChanges(bool unsaved);
void TellTextEntry(const std::optional<std::string>& cp437);
// Where the page keeps the library's README, as the about box shows it.
std::string ReadmeAddress();

// The browser's storage of the kept directories of the drive at root: one
// record per file, under its path from root. The page reads what is
// stored into the drive. A program that saves keeps the storage for as
// long as it lives, and only one page at a time does; another page (and a
// program that only reads) reads what is stored and writes nothing. Where
// the browser gives the page no storage, the drive lives only in memory.
enum class Storage { kKept, kReadOnly, kMemoryOnly };
struct StorageOpened {
  Storage storage = Storage::kMemoryOnly;
  std::string why;  // what stood in the way, when it was not kept
};
StorageOpened OpenStorage(const std::string& root, const std::vector<std::string>& keptDirectories, bool saves);
// Writes a file (path from root) into the storage; how that ended.
enum class Kept { kKept, kNoRoom, kStorageGone, kRefused, kFailed };
Kept KeepFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Shown to the user: the storage, the files shipped with the page.
void Notice(std::string_view text);

void ProgramEnded(int exitCode);

}  // namespace tarvo::page
