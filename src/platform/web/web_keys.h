#pragma once
// A browser's key press as the toolkit's KeyString, the same one the window
// backend gives for that key: text as its code page 437 character, Enter
// 13, Esc 27, Tab 9, Backspace 8, and character 0 + the PC's set-1 scan
// code for extended keys and Alt combinations.
#include <string_view>

#include "tarvo/platform/key_codes.h"

namespace tarvo {

// One keydown event as the page reports it.
struct BrowserKey {
  // The event's key value when it names a key ("Enter", "ArrowUp", "F1");
  // empty when the key types a character.
  std::string_view name;
  // The character the key types, when it types one (0 otherwise).
  char32_t character = 0;
  // The physical key ("KeyX", "Digit1"), whatever the layout makes of it.
  std::string_view code;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // AltGr, which types characters; the browser may report Ctrl and Alt
  // with it.
  bool altGraph = false;
};

// Empty when the toolkit gets nothing: keys the PC has no code for, and
// Ctrl or Alt with a key that has no combination of its own.
KeyString KeyStringOf(const BrowserKey& key);

}  // namespace tarvo
