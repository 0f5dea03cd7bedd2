// The window and the page give the program the same KeyString for the
// same key: every extended key and Alt combination, with each modifier,
// and typed text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tarvo/platform/sdl/sdl_keymap.h"
#include "tarvo/platform/web/web_keys.h"

namespace tarvo {
namespace {

struct Held {
  const char* name;
  Uint16 sdl;
  bool shift, ctrl, alt;
};
constexpr std::array kHeld{Held{"", KMOD_NONE, false, false, false}, Held{"Shift+", KMOD_LSHIFT, true, false, false},
                           Held{"Ctrl+", KMOD_LCTRL, false, true, false}, Held{"Alt+", KMOD_LALT, false, false, true},
                           Held{"Shift+Alt+", KMOD_LSHIFT | KMOD_LALT, true, false, true}};

// What the program receives from the window for a key press and the text
// the host types with it.
KeyString FromTheWindow(SDL_Keycode sym, Uint16 mod, const char* text) {
  SDL_KeyboardEvent down{};
  down.type = SDL_KEYDOWN;
  down.keysym.scancode = SDL_GetScancodeFromKey(sym);
  down.keysym.sym = sym;
  down.keysym.mod = mod;
  SDL_TextInputEvent typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text, text, sizeof typed.text);
  KeyTranslator translator;
  KeyString received = translator.KeyDown(down).key;
  if (*text != '\0') {
    for (const KeyString& key : translator.Text(typed)) received += key;
  }
  return received;
}

KeyString FromThePage(std::string_view name, char32_t character, std::string_view code, const Held& held) {
  return KeyStringOf({name, character, code, held.shift, held.ctrl, held.alt, false});
}

struct NamedKey {
  SDL_Keycode sym;
  const char* name;  // the browser's key value, also its code
};
constexpr std::array kNamedKeys{
    NamedKey{SDLK_RETURN, "Enter"},   NamedKey{SDLK_ESCAPE, "Escape"},
    NamedKey{SDLK_TAB, "Tab"},        NamedKey{SDLK_BACKSPACE, "Backspace"},
    NamedKey{SDLK_UP, "ArrowUp"},     NamedKey{SDLK_DOWN, "ArrowDown"},
    NamedKey{SDLK_LEFT, "ArrowLeft"}, NamedKey{SDLK_RIGHT, "ArrowRight"},
    NamedKey{SDLK_HOME, "Home"},      NamedKey{SDLK_END, "End"},
    NamedKey{SDLK_PAGEUP, "PageUp"},  NamedKey{SDLK_PAGEDOWN, "PageDown"},
    NamedKey{SDLK_INSERT, "Insert"},  NamedKey{SDLK_DELETE, "Delete"},
    NamedKey{SDLK_F1, "F1"},          NamedKey{SDLK_F2, "F2"},
    NamedKey{SDLK_F3, "F3"},          NamedKey{SDLK_F4, "F4"},
    NamedKey{SDLK_F5, "F5"},          NamedKey{SDLK_F6, "F6"},
    NamedKey{SDLK_F7, "F7"},          NamedKey{SDLK_F8, "F8"},
    NamedKey{SDLK_F9, "F9"},          NamedKey{SDLK_F10, "F10"},
    NamedKey{SDLK_F11, "F11"},        NamedKey{SDLK_F12, "F12"},
};

TEST(SdlAndWebKeys, NamedKeysAgreeWithEveryModifier) {
  for (const NamedKey& key : kNamedKeys) {
    for (const Held& held : kHeld) {
      EXPECT_EQ(FromThePage(key.name, 0, key.name, held), FromTheWindow(key.sym, held.sdl, ""))
          << held.name << key.name;
    }
  }
}

// The characters of the letter and digit keys, lower and upper, and the
// codes the browser names their keys by.
TEST(SdlAndWebKeys, CharacterKeysAgreeAsTextAndInCombinations) {
  std::string keys = "abcdefghijklmnopqrstuvwxyz0123456789-=,./";
  for (const char c : keys) {
    const bool letter = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    const std::string code = letter  ? std::string("Key") + static_cast<char>(c - 'a' + 'A')
                             : digit ? std::string("Digit") + c
                                     : std::string(c == '-'   ? "Minus"
                                                   : c == '=' ? "Equal"
                                                              : "Other");
    for (const Held& held : kHeld) {
      // What the layout types with Shift: capitals; the other keys keep
      // their character here, as the browser's key value names it.
      const char typed = held.shift && letter ? static_cast<char>(c - 'a' + 'A') : c;
      const char text[2] = {typed, '\0'};
      EXPECT_EQ(FromThePage("", static_cast<char32_t>(typed), code, held),
                FromTheWindow(static_cast<SDL_Keycode>(c), held.sdl, text))
          << held.name << c;
    }
  }
}

}  // namespace
}  // namespace tarvo
