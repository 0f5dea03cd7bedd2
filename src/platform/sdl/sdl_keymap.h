#pragma once
// Host key presses and typed text as the toolkit's KeyStrings: text as its
// code page 437 character, Enter 13, Esc 27, Tab 9, Backspace 8, and
// character 0 + the PC's set-1 scan code for extended keys and Alt
// combinations. F11 and PrintScreen belong to the window, not the toolkit.
#include <SDL.h>

#include <vector>

#include "tarvo/platform/key_codes.h"

namespace tarvo {

enum class HostKey { kNone, kToggleFullscreen, kScreenshot };

struct TranslatedKey {
  KeyString key;  // empty when the toolkit gets nothing
  HostKey host = HostKey::kNone;
};

// The KeyString of a key press that does not arrive as text: control
// characters, extended keys and Alt combinations. Empty for printable keys
// and keys the PC keyboard does not have.
KeyString KeyStringFor(const SDL_Keysym& key);

HostKey HostKeyFor(const SDL_Keysym& key);

// Keeps the text that the host also generates for a key pressed with Alt
// or Ctrl (Alt+X types "x" on X11) from reaching the toolkit as well.
class KeyTranslator {
 public:
  TranslatedKey KeyDown(const SDL_KeyboardEvent& event);
  void KeyUp() { swallowText_ = false; }
  // One KeyString per character that code page 437 has; control
  // characters are keys, never text, so they are dropped too.
  std::vector<KeyString> Text(const SDL_TextInputEvent& event);

 private:
  bool swallowText_ = false;
};

}  // namespace tarvo
