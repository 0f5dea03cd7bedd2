#include "tarvo/platform/web/web_keys.h"

#include <array>
#include <cstdint>
#include <optional>

#include "tarvo/platform/screen/codepage437.h"

namespace tarvo {
namespace {

// The modifier the PC BIOS would see; Alt wins over Ctrl, Ctrl over Shift.
enum class Modifier : std::uint8_t { kNone, kShift, kCtrl, kAlt };

// What a key gives with one modifier: nothing of its own, a character, or
// character 0 + a scan code.
struct Code {
  enum class Kind : std::uint8_t { kNone, kChar, kScan };
  Kind kind = Kind::kNone;
  std::uint8_t value = 0;
};

constexpr Code Char(std::uint8_t c) { return {Code::Kind::kChar, c}; }
constexpr Code Scan(std::uint8_t scan) { return {Code::Kind::kScan, scan}; }

struct NamedKey {
  std::string_view name;  // the browser's key value
  Code plain;
  Code shift{};
  Code ctrl{};
  Code alt{};
};

constexpr NamedKey FunctionKey(std::string_view name, std::uint8_t plain, std::uint8_t shift, std::uint8_t ctrl,
                               std::uint8_t alt) {
  return {name, Scan(plain), Scan(shift), Scan(ctrl), Scan(alt)};
}

// clang-format off
constexpr std::array kNamedKeys{
    NamedKey{.name = "Enter", .plain = Char(13)},
    NamedKey{.name = "Escape", .plain = Char(27)},
    NamedKey{.name = "Tab", .plain = Char(9), .shift = Scan(kScanShiftTab)},
    NamedKey{.name = "Backspace", .plain = Char(8)},
    NamedKey{.name = "ArrowUp", .plain = Scan(kScanUp)},
    NamedKey{.name = "ArrowDown", .plain = Scan(kScanDown)},
    NamedKey{.name = "ArrowLeft", .plain = Scan(kScanLeft), .ctrl = Scan(115)},
    NamedKey{.name = "ArrowRight", .plain = Scan(kScanRight), .ctrl = Scan(116)},
    NamedKey{.name = "Home", .plain = Scan(kScanHome), .ctrl = Scan(119)},
    NamedKey{.name = "End", .plain = Scan(kScanEnd), .ctrl = Scan(117)},
    NamedKey{.name = "PageUp", .plain = Scan(kScanPageUp), .ctrl = Scan(132)},
    NamedKey{.name = "PageDown", .plain = Scan(kScanPageDown), .ctrl = Scan(118)},
    NamedKey{.name = "Insert", .plain = Scan(kScanInsert)},
    NamedKey{.name = "Delete", .plain = Scan(kScanDelete)},
    // F11 belongs to the page (fullscreen), as it belongs to the window.
    FunctionKey("F1", 59, 84, 94, 104),   FunctionKey("F2", 60, 85, 95, 105),
    FunctionKey("F3", 61, 86, 96, 106),   FunctionKey("F4", 62, 87, 97, 107),
    FunctionKey("F5", 63, 88, 98, 108),   FunctionKey("F6", 64, 89, 99, 109),
    FunctionKey("F7", 65, 90, 100, 110),  FunctionKey("F8", 66, 91, 101, 111),
    FunctionKey("F9", 67, 92, 102, 112),  FunctionKey("F10", 68, 93, 103, 113),
    FunctionKey("F12", 134, 136, 138, 140),
};
// clang-format on

// Alt with a letter, a digit, '-' or '=': the scan code of that key on the
// US layout, whatever layout the host has (captions pair hotkey letters
// with these). The PC numbers its letter rows left to right; Alt with the
// digit row has codes of its own, in the same order.
struct KeyRow {
  std::string_view keys;
  std::uint8_t firstScan;
};
constexpr std::array kAltRows{
    KeyRow{"qwertyuiop", 16},
    KeyRow{"asdfghjkl", 30},
    KeyRow{"zxcvbnm", 44},
    KeyRow{"1234567890-=", 120},
};

Modifier ModifierOf(const BrowserKey& key) {
  // AltGr types characters; only a plain Alt or Ctrl makes combinations.
  if (key.alt && !key.altGraph) return Modifier::kAlt;
  if (key.ctrl && !key.altGraph) return Modifier::kCtrl;
  if (key.shift) return Modifier::kShift;
  return Modifier::kNone;
}

KeyString StringOf(Code code) {
  switch (code.kind) {
    case Code::Kind::kChar: return KeyString(1, static_cast<char>(code.value));
    case Code::Kind::kScan: return ExtendedKey(code.value);
    case Code::Kind::kNone: break;
  }
  return {};
}

KeyString NamedKeyString(std::string_view name, Modifier modifier) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name != name) continue;
    const Code code = modifier == Modifier::kShift  ? key.shift
                      : modifier == Modifier::kCtrl ? key.ctrl
                      : modifier == Modifier::kAlt  ? key.alt
                                                    : key.plain;
    // A modifier the PC gives no code of its own leaves the plain key,
    // except Alt, which then gives nothing.
    if (code.kind == Code::Kind::kNone && modifier != Modifier::kAlt) return StringOf(key.plain);
    return StringOf(code);
  }
  return {};
}

char LowerAscii(char32_t c) {
  if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + 'a');
  return c < 0x80 ? static_cast<char>(c) : '\0';
}

// The character of the key's place on the US layout: "KeyX" is x,
// "Digit1" is 1.
char UsLayoutCharacter(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key")) return LowerAscii(static_cast<char32_t>(code[3]));
  if (code.size() == 6 && code.starts_with("Digit")) return code[5];
  if (code == "Minus") return '-';
  if (code == "Equal") return '=';
  return '\0';
}

std::optional<std::uint8_t> AltScan(char c) {
  for (const KeyRow& row : kAltRows) {
    const std::size_t at = row.keys.find(c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
  }
  return std::nullopt;
}

// The character the layout gives the key decides, as with the window; a
// character no Alt combination has (Shift+Alt+1 types '!', other scripts
// their own letters) falls back to the key's place.
KeyString AltKeyString(const BrowserKey& key) {
  std::optional<std::uint8_t> scan = AltScan(LowerAscii(key.character));
  if (!scan) scan = AltScan(UsLayoutCharacter(key.code));
  return scan ? ExtendedKey(*scan) : KeyString{};
}

// Control characters are keys, never text.
KeyString TextKeyString(char32_t character) {
  const std::optional<std::uint8_t> c = UnicodeToCp437(character);
  if (!c || *c < 32 || *c == 127) return {};
  return KeyString(1, static_cast<char>(*c));
}

}  // namespace

KeyString KeyStringOf(const BrowserKey& key) {
  const Modifier modifier = ModifierOf(key);
  if (!key.name.empty()) {
    KeyString named = NamedKeyString(key.name, modifier);
    // Alt with a key the layout makes a dead key still names the letter
    // of its place.
    if (named.empty() && modifier == Modifier::kAlt) return AltKeyString(key);
    return named;
  }
  switch (modifier) {
    case Modifier::kAlt: return AltKeyString(key);
    // The PC types nothing while Ctrl is held.
    case Modifier::kCtrl: return {};
    default: return TextKeyString(key.character);
  }
}

}  // namespace tarvo
