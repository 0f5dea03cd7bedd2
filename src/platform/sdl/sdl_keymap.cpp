#include "tarvo/platform/sdl/sdl_keymap.h"

#include <array>
#include <cstdint>

#include "tarvo/platform/screen/codepage437.h"
#include "tarvo/platform/sdl/sdl_utf8.h"

namespace tarvo {
namespace {

// The modifier the PC BIOS would see; Alt wins over Ctrl, Ctrl over Shift.
enum class Modifier : std::uint8_t { kNone, kShift, kCtrl, kAlt };

struct KeyBinding {
  SDL_Keycode key;
  Modifier modifier;
  bool extended;  // character 0 + scan code, else the single character
  std::uint8_t code;
};

constexpr KeyBinding Char(SDL_Keycode key, std::uint8_t c) { return {key, Modifier::kNone, false, c}; }
constexpr KeyBinding Scan(SDL_Keycode key, std::uint8_t scan, Modifier m = Modifier::kNone) {
  return {key, m, true, scan};
}
constexpr KeyBinding AltScan(SDL_Keycode key, std::uint8_t scan) { return Scan(key, scan, Modifier::kAlt); }

using enum Modifier;

// clang-format off
constexpr std::array kBindings{
    Char(SDLK_RETURN, 13), Char(SDLK_KP_ENTER, 13), Char(SDLK_ESCAPE, 27),
    Char(SDLK_TAB, 9), Char(SDLK_BACKSPACE, 8), Scan(SDLK_TAB, 15, kShift),

    Scan(SDLK_UP, 72), Scan(SDLK_DOWN, 80), Scan(SDLK_LEFT, 75), Scan(SDLK_RIGHT, 77),
    Scan(SDLK_HOME, 71), Scan(SDLK_END, 79), Scan(SDLK_PAGEUP, 73), Scan(SDLK_PAGEDOWN, 81),
    Scan(SDLK_INSERT, 82), Scan(SDLK_DELETE, 83),
    Scan(SDLK_LEFT, 115, kCtrl), Scan(SDLK_RIGHT, 116, kCtrl), Scan(SDLK_END, 117, kCtrl),
    Scan(SDLK_PAGEDOWN, 118, kCtrl), Scan(SDLK_HOME, 119, kCtrl), Scan(SDLK_PAGEUP, 132, kCtrl),

    Scan(SDLK_F1, 59), Scan(SDLK_F2, 60), Scan(SDLK_F3, 61), Scan(SDLK_F4, 62),
    Scan(SDLK_F5, 63), Scan(SDLK_F6, 64), Scan(SDLK_F7, 65), Scan(SDLK_F8, 66),
    Scan(SDLK_F9, 67), Scan(SDLK_F10, 68), Scan(SDLK_F12, 134),
    Scan(SDLK_F1, 84, kShift), Scan(SDLK_F2, 85, kShift), Scan(SDLK_F3, 86, kShift),
    Scan(SDLK_F4, 87, kShift), Scan(SDLK_F5, 88, kShift), Scan(SDLK_F6, 89, kShift),
    Scan(SDLK_F7, 90, kShift), Scan(SDLK_F8, 91, kShift), Scan(SDLK_F9, 92, kShift),
    Scan(SDLK_F10, 93, kShift), Scan(SDLK_F12, 136, kShift),
    Scan(SDLK_F1, 94, kCtrl), Scan(SDLK_F2, 95, kCtrl), Scan(SDLK_F3, 96, kCtrl),
    Scan(SDLK_F4, 97, kCtrl), Scan(SDLK_F5, 98, kCtrl), Scan(SDLK_F6, 99, kCtrl),
    Scan(SDLK_F7, 100, kCtrl), Scan(SDLK_F8, 101, kCtrl), Scan(SDLK_F9, 102, kCtrl),
    Scan(SDLK_F10, 103, kCtrl), Scan(SDLK_F12, 138, kCtrl),
    AltScan(SDLK_F1, 104), AltScan(SDLK_F2, 105), AltScan(SDLK_F3, 106), AltScan(SDLK_F4, 107),
    AltScan(SDLK_F5, 108), AltScan(SDLK_F6, 109), AltScan(SDLK_F7, 110), AltScan(SDLK_F8, 111),
    AltScan(SDLK_F9, 112), AltScan(SDLK_F10, 113), AltScan(SDLK_F12, 140),

    // Alt + letter is the scan code of the letter's key on the US layout,
    // whatever layout the host has: captions pair hotkey letters with these.
    AltScan(SDLK_q, 16), AltScan(SDLK_w, 17), AltScan(SDLK_e, 18), AltScan(SDLK_r, 19),
    AltScan(SDLK_t, 20), AltScan(SDLK_y, 21), AltScan(SDLK_u, 22), AltScan(SDLK_i, 23),
    AltScan(SDLK_o, 24), AltScan(SDLK_p, 25), AltScan(SDLK_a, 30), AltScan(SDLK_s, 31),
    AltScan(SDLK_d, 32), AltScan(SDLK_f, 33), AltScan(SDLK_g, 34), AltScan(SDLK_h, 35),
    AltScan(SDLK_j, 36), AltScan(SDLK_k, 37), AltScan(SDLK_l, 38), AltScan(SDLK_z, 44),
    AltScan(SDLK_x, 45), AltScan(SDLK_c, 46), AltScan(SDLK_v, 47), AltScan(SDLK_b, 48),
    AltScan(SDLK_n, 49), AltScan(SDLK_m, 50),
    AltScan(SDLK_1, 120), AltScan(SDLK_2, 121), AltScan(SDLK_3, 122), AltScan(SDLK_4, 123),
    AltScan(SDLK_5, 124), AltScan(SDLK_6, 125), AltScan(SDLK_7, 126), AltScan(SDLK_8, 127),
    AltScan(SDLK_9, 128), AltScan(SDLK_0, 129), AltScan(SDLK_MINUS, 130), AltScan(SDLK_EQUALS, 131),
};
// clang-format on

// With Num Lock off the keypad is a second set of cursor keys; with it on,
// its digits arrive as text.
struct KeypadKey {
  SDL_Keycode keypad;
  SDL_Keycode cursor;
};
// clang-format off
constexpr std::array kKeypadCursorKeys{
    KeypadKey{SDLK_KP_8, SDLK_UP},     KeypadKey{SDLK_KP_2, SDLK_DOWN},
    KeypadKey{SDLK_KP_4, SDLK_LEFT},   KeypadKey{SDLK_KP_6, SDLK_RIGHT},
    KeypadKey{SDLK_KP_7, SDLK_HOME},   KeypadKey{SDLK_KP_1, SDLK_END},
    KeypadKey{SDLK_KP_9, SDLK_PAGEUP}, KeypadKey{SDLK_KP_3, SDLK_PAGEDOWN},
    KeypadKey{SDLK_KP_0, SDLK_INSERT}, KeypadKey{SDLK_KP_PERIOD, SDLK_DELETE},
};
// clang-format on

// AltGr (Mode) types characters; only a plain Alt makes Alt combinations.
bool AltHeld(Uint16 mod) { return (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0; }

Modifier ModifierOf(Uint16 mod) {
  if (AltHeld(mod)) return kAlt;
  if (mod & KMOD_CTRL) return kCtrl;
  if (mod & KMOD_SHIFT) return kShift;
  return kNone;
}

SDL_Keycode CursorKeyOf(const SDL_Keysym& key) {
  if (key.mod & KMOD_NUM) return key.sym;
  for (const KeypadKey& k : kKeypadCursorKeys) {
    if (k.keypad == key.sym) return k.cursor;
  }
  return key.sym;
}

const KeyBinding* Find(SDL_Keycode key, Modifier modifier) {
  for (const KeyBinding& b : kBindings) {
    if (b.key == key && b.modifier == modifier) return &b;
  }
  return nullptr;
}

}  // namespace

KeyString KeyStringFor(const SDL_Keysym& key) {
  const SDL_Keycode sym = CursorKeyOf(key);
  const Modifier modifier = ModifierOf(key.mod);
  const KeyBinding* binding = Find(sym, modifier);
  // A modifier the PC gives no code of its own leaves the plain key.
  if (binding == nullptr && modifier != kAlt) binding = Find(sym, kNone);
  if (binding == nullptr) return {};
  if (binding->extended) return ExtendedKey(binding->code);
  return KeyString(1, static_cast<char>(binding->code));
}

HostKey HostKeyFor(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_F11: return HostKey::kToggleFullscreen;
    case SDLK_PRINTSCREEN: return HostKey::kScreenshot;
    default: return HostKey::kNone;
  }
}

TranslatedKey KeyTranslator::KeyDown(const SDL_KeyboardEvent& event) {
  TranslatedKey result;
  result.host = HostKeyFor(event.keysym);
  if (result.host == HostKey::kNone) {
    result.key = KeyStringFor(event.keysym);
  } else if (event.repeat) {
    result.host = HostKey::kNone;  // one screenshot or toggle per press
  }
  // The PC types nothing while Alt or Ctrl is held; the host may (Alt+X
  // gives "x", Ctrl+1 "1"). Control keys' own text never arrives as text.
  swallowText_ = AltHeld(event.keysym.mod) || (event.keysym.mod & KMOD_CTRL) != 0;
  return result;
}

std::vector<KeyString> KeyTranslator::Text(const SDL_TextInputEvent& event) {
  std::vector<KeyString> keys;
  if (swallowText_) return keys;
  for (char32_t u : DecodeUtf8(event.text)) {
    const std::optional<std::uint8_t> c = UnicodeToCp437(u);
    if (c && *c >= 32 && *c != 127) keys.emplace_back(1, static_cast<char>(*c));
  }
  return keys;
}

}  // namespace tarvo
