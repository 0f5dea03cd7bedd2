#include "tarvo/platform/web/web_page.h"

#include <emscripten.h>

#include "tarvo/platform/screen/codepage437.h"

// The page's script keeps its side in Module.page (web/tarvo-page.js).
// Numbers cross as 32-bit integers, texts as UTF-8 or as arrays of code
// points.

// clang-format off
EM_JS(int, tarvo_page_open_screen, (), {
  // The page asks as each key goes down whether the program gets anything
  // from it; the program may be waiting, which a call that itself never
  // waits does not disturb.
  Module.page.keyHasCode = key => {
    const top = stackSave();
    try {
      return _tarvo_page_key_has_code(allocateUTF8OnStack(key.name), key.character, allocateUTF8OnStack(key.code),
                                      key.modifiers) !== 0;
    } finally {
      stackRestore(top);
    }
  };
  return Module.page.openScreen() ? 1 : 0;
});
EM_JS(void, tarvo_page_close_screen, (), { Module.page.closeScreen(); });
EM_JS(void, tarvo_page_set_title, (const char32_t* text, int length), {
  Module.page.setTitle(String.fromCodePoint.apply(null, HEAPU32.subarray(text >> 2, (text >> 2) + length)));
});
// areas: x, y, width and height of each.
EM_JS(void, tarvo_page_present, (const std::uint8_t* rgba, int bytes, const int* areas, int count), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + bytes), HEAP32.subarray(areas >> 2, (areas >> 2) + 4 * count));
});
EM_JS(void, tarvo_page_show_cursor, (int shown), { Module.page.showCursor(shown !== 0); });

// 0 when the queue is empty, else 1 for a key and 2 for a mouse event.
// numbers: character and modifiers of a key; x, y, width, height (in the
// canvas's device pixels) and buttons of a mouse event.
EM_JS(int, tarvo_page_take_input, (int* numbers, char* name, char* code, int textBytes), {
  const event = Module.page.takeInput();
  if (!event) return 0;
  if (event.kind === "key") {
    stringToUTF8(event.name, name, textBytes);
    stringToUTF8(event.code, code, textBytes);
    HEAP32[numbers >> 2] = event.character;
    HEAP32[(numbers >> 2) + 1] = event.modifiers;
    return 1;
  }
  HEAP32.set([event.x, event.y, event.width, event.height, event.buttons], numbers >> 2);
  return 2;
});
EM_ASYNC_JS(void, tarvo_page_wait_for_input, (double milliseconds), {
  await Module.page.waitForInput(milliseconds);
});
EM_JS(void, tarvo_page_now, (int* fields), {
  const now = new Date();
  HEAP32.set([now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getDay(), now.getHours(),
              now.getMinutes(), now.getSeconds(), now.getMilliseconds()], fields >> 2);
});
EM_JS(void, tarvo_page_speaker, (double frequency), { Module.page.speaker(frequency); });
EM_JS(void, tarvo_page_console, (const char32_t* text, int length), {
  Module.page.console(String.fromCodePoint.apply(null, HEAPU32.subarray(text >> 2, (text >> 2) + length)));
});
EM_JS(void, tarvo_page_offer_files, (const char* hostDir, const char* dosDir, const char* extension), {
  Module.page.offerFiles(UTF8ToString(hostDir), UTF8ToString(dosDir), UTF8ToString(extension));
});
// -1 when no upload waits, else its size; its name goes to name, and
// whether it is to be shown to shown.
EM_JS(int, tarvo_page_next_upload, (char* name, int nameBytes, int* shown), {
  const upload = Module.page.nextUpload();
  if (!upload) return -1;
  stringToUTF8(upload.name, name, nameBytes);
  HEAP32[shown >> 2] = upload.show ? 1 : 0;
  return upload.bytes.length;
});
EM_JS(void, tarvo_page_take_upload, (std::uint8_t* bytes), { HEAPU8.set(Module.page.takeUpload().bytes, bytes); });
EM_JS(void, tarvo_page_report_upload, (int saved, const char* message), {
  Module.page.reportUpload(saved !== 0, UTF8ToString(message));
});
EM_JS(void, tarvo_page_unsaved_changes, (int unsaved), { Module.page.unsavedChanges(unsaved !== 0); });
// A negative length: no text is being typed.
EM_JS(void, tarvo_page_text_entry, (const char32_t* text, int length), {
  Module.page.textEntry(length < 0 ? null
                                   : String.fromCodePoint.apply(null, HEAPU32.subarray(text >> 2, (text >> 2) + length)));
});
EM_JS(void, tarvo_page_readme_address, (char* address, int bytes), {
  stringToUTF8(Module.page.readmeAddress(), address, bytes);
});
// The Storage value of how it went; what stood in the way goes to why.
EM_ASYNC_JS(int, tarvo_page_open_storage, (const char* root, const char* kept, int saves, char* why, int whyBytes), {
  const opened = await Module.page.openStorage(UTF8ToString(root), UTF8ToString(kept).split("/"), saves !== 0);
  stringToUTF8(opened.why, why, whyBytes);
  return opened.storage;
});
// The Kept value of how it went.
EM_ASYNC_JS(int, tarvo_page_keep_file, (const char* path, const std::uint8_t* bytes, int size), {
  return await Module.page.keepFile(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, tarvo_page_notice, (const char* text), { Module.page.notice(UTF8ToString(text)); });
EM_JS(void, tarvo_page_ended, (int exitCode), { Module.page.ended(exitCode); });
// clang-format on

namespace tarvo::page {
namespace {

std::u32string Unicode(std::string_view cp437) {
  std::u32string text;
  text.reserve(cp437.size());
  for (char c : cp437) text.push_back(Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

// Bits of an input event's modifiers.
constexpr int kShiftHeld = 1;
constexpr int kCtrlHeld = 2;
constexpr int kAltHeld = 4;
constexpr int kAltGraphHeld = 8;

constexpr std::size_t kUploadNameBytes = 256;
constexpr std::size_t kAddressBytes = 256;
constexpr std::size_t kWhyBytes = 256;

BrowserKey KeyOf(const char* name, char32_t character, const char* code, int modifiers) {
  BrowserKey key;
  key.name = name;
  key.character = character;
  key.code = code;
  key.shift = (modifiers & kShiftHeld) != 0;
  key.ctrl = (modifiers & kCtrlHeld) != 0;
  key.alt = (modifiers & kAltHeld) != 0;
  key.altGraph = (modifiers & kAltGraphHeld) != 0;
  return key;
}

}  // namespace

// The page asks, as a key goes down, whether the program gets anything from
// it: a key that gives the program nothing stays the browser's.
extern "C" EMSCRIPTEN_KEEPALIVE int tarvo_page_key_has_code(const char* name, int character, const char* code,
                                                            int modifiers) {
  return KeyStringOf(KeyOf(name, static_cast<char32_t>(character), code, modifiers)).empty() ? 0 : 1;
}

bool OpenScreen(std::string& reason) {
  if (tarvo_page_open_screen() != 0) return true;
  reason = "the page has no canvas to show the screen on";
  return false;
}

void CloseScreen() { tarvo_page_close_screen(); }

void SetTitle(std::string_view cp437) {
  const std::u32string text = Unicode(cp437);
  tarvo_page_set_title(text.data(), static_cast<int>(text.size()));
}

void Present(std::span<const std::uint8_t> rgba, std::span<const ScreenArea> areas) {
  std::vector<int> numbers;
  numbers.reserve(areas.size() * 4);
  for (const ScreenArea& a : areas) numbers.insert(numbers.end(), {a.x, a.y, a.w, a.h});
  tarvo_page_present(rgba.data(), static_cast<int>(rgba.size()), numbers.data(), static_cast<int>(areas.size()));
}

void ShowCursor(bool shown) { tarvo_page_show_cursor(shown ? 1 : 0); }

BrowserKey InputEvent::Key() const { return KeyOf(name_, character_, code_, modifiers_); }

std::optional<InputEvent> TakeInput() {
  InputEvent event;
  int numbers[5] = {};
  switch (tarvo_page_take_input(numbers, event.name_, event.code_, InputEvent::kTextBytes)) {
    case 1:
      event.kind = InputEvent::Kind::kKey;
      event.character_ = static_cast<char32_t>(numbers[0]);
      event.modifiers_ = numbers[1];
      return event;
    case 2:
      event.kind = InputEvent::Kind::kMouse;
      event.point = {numbers[0], numbers[1], numbers[2], numbers[3]};
      event.buttons = numbers[4];
      return event;
    default: return std::nullopt;
  }
}

void WaitForInput(double milliseconds) { tarvo_page_wait_for_input(milliseconds); }

double Milliseconds() { return emscripten_get_now(); }

LocalTime Now() {
  int f[8] = {};
  tarvo_page_now(f);
  return LocalTime{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
}

void Speaker(double frequency) { tarvo_page_speaker(frequency); }

void ConsoleWrite(std::string_view cp437) {
  const std::u32string text = Unicode(cp437);
  tarvo_page_console(text.data(), static_cast<int>(text.size()));
}

void OfferFiles(const std::string& hostDirectory, std::string_view dosDirectory, std::string_view extension) {
  tarvo_page_offer_files(hostDirectory.c_str(), std::string(dosDirectory).c_str(), std::string(extension).c_str());
}

std::optional<Upload> TakeUpload() {
  char name[kUploadNameBytes] = {};
  int shown = 0;
  const int size = tarvo_page_next_upload(name, static_cast<int>(kUploadNameBytes), &shown);
  if (size < 0) return std::nullopt;
  Upload upload{name, std::vector<std::uint8_t>(static_cast<std::size_t>(size)), shown != 0};
  tarvo_page_take_upload(upload.bytes.data());
  return upload;
}

void ReportUpload(bool saved, std::string_view message) {
  tarvo_page_report_upload(saved ? 1 : 0, std::string(message).c_str());
}

void TellUnsavedChanges(bool unsaved) { tarvo_page_unsaved_changes(unsaved ? 1 : 0); }

void TellTextEntry(const std::optional<std::string>& cp437) {
  if (!cp437) {
    tarvo_page_text_entry(nullptr, -1);
    return;
  }
  const std::u32string text = Unicode(*cp437);
  tarvo_page_text_entry(text.data(), static_cast<int>(text.size()));
}

std::string ReadmeAddress() {
  char address[kAddressBytes] = {};
  tarvo_page_readme_address(address, static_cast<int>(kAddressBytes));
  return address;
}

StorageOpened OpenStorage(const std::string& root, const std::vector<std::string>& keptDirectories, bool saves) {
  std::string kept;
  for (const std::string& dir : keptDirectories) kept += (kept.empty() ? "" : "/") + dir;
  char why[kWhyBytes] = {};
  const int storage =
      tarvo_page_open_storage(root.c_str(), kept.c_str(), saves ? 1 : 0, why, static_cast<int>(kWhyBytes));
  return {static_cast<Storage>(storage), why};
}

Kept KeepFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  return static_cast<Kept>(tarvo_page_keep_file(path.c_str(), bytes.data(), static_cast<int>(bytes.size())));
}

void Notice(std::string_view text) { tarvo_page_notice(std::string(text).c_str()); }

void ProgramEnded(int exitCode) { tarvo_page_ended(exitCode); }

}  // namespace tarvo::page
