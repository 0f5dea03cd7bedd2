/*
 * Checks the translation of browser key events into the strings a PC program reads: one character
 * for a typed key, an extended key for those without one, and an empty string for a key that gives
 * nothing. Named and Typing build the two kinds of event, Extended and Char the expected strings.
 * The rows sit in four groups that all run through the single TEST_P body, so a new key needs only
 * a row in the group it fits.
 */
#include "tarvo/platform/web/web_keys.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo {
namespace {

// Takes an int so that the rows can give plain numbers; the cast keeps codes above 127, such as
// 132 for Ctrl+PageUp, positive.
KeyString Extended(int scan) { return ExtendedKey(static_cast<unsigned char>(scan)); }
// Builds a string of exactly one byte. Codes above 127 are meant too, such as 130 for an accented
// letter.
KeyString Char(int c) { return KeyString(1, static_cast<char>(c)); }

// One bit for each modifier, so they combine with |: kShift | kAlt is 5, and the builders below
// take it apart into Shift and Alt. AltGr has a bit of its own because it may arrive together with
// Ctrl and Alt and must then win over them.
enum Held : int { kPlain = 0, kShift = 1, kCtrl = 2, kAlt = 4, kAltGraph = 8 };

// A key that names itself, as the browser reports Enter or F1.
BrowserKey Named(const char* name, const char* code, int held = kPlain) {
  // The character stays 0, so only the name and the physical key can decide the result.
  return {name, 0, code, (held & kShift) != 0, (held & kCtrl) != 0, (held & kAlt) != 0, (held & kAltGraph) != 0};
}

// A key that types a character.
BrowserKey Typing(char32_t character, const char* code, int held = kPlain) {
  // The name stays empty and the character carries the meaning; code still says which physical key
  // was pressed, which the Alt rows depend on.
  return {"", character, code, (held & kShift) != 0, (held & kCtrl) != 0, (held & kAlt) != 0, (held & kAltGraph) != 0};
}

// One row: the event and the string it must give, where an empty one means that the key is
// ignored. GoogleTest accepts only letters, digits and underscores in the names of parameterised
// tests and no duplicates within a group, so keep name to that.
struct KeyCase {
  const char* name;
  BrowserKey key;
  KeyString expected;
};

// Adds nothing to its base; it gives the suite the name that TEST_P and the four groups refer to.
class WebKeysTest : public test::CaseTest<KeyCase> {};

// Compares the whole string, so extra bytes fail as well as wrong ones.
TEST_P(WebKeysTest, GivesThePcKeyString) { EXPECT_EQ(KeyStringOf(GetParam().key), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ControlAndCursorKeys, WebKeysTest,
    ::testing::Values(
        KeyCase{"Enter", Named("Enter", "Enter"), Char(13)},
        KeyCase{"KeypadEnter", Named("Enter", "NumpadEnter"), Char(13)},
        KeyCase{"ShiftEnter", Named("Enter", "Enter", kShift), Char(13)},
        KeyCase{"Esc", Named("Escape", "Escape"), Char(27)}, KeyCase{"Tab", Named("Tab", "Tab"), Char(9)},
        KeyCase{"ShiftTab", Named("Tab", "Tab", kShift), Extended(15)},
        KeyCase{"CtrlTab", Named("Tab", "Tab", kCtrl), Char(9)},
        KeyCase{"Backspace", Named("Backspace", "Backspace"), Char(8)},
        KeyCase{"Up", Named("ArrowUp", "ArrowUp"), Extended(72)},
        KeyCase{"Down", Named("ArrowDown", "ArrowDown"), Extended(80)},
        KeyCase{"Left", Named("ArrowLeft", "ArrowLeft"), Extended(75)},
        KeyCase{"Right", Named("ArrowRight", "ArrowRight"), Extended(77)},
        KeyCase{"Home", Named("Home", "Home"), Extended(71)}, KeyCase{"End", Named("End", "End"), Extended(79)},
        KeyCase{"PageUp", Named("PageUp", "PageUp"), Extended(73)},
        KeyCase{"PageDown", Named("PageDown", "PageDown"), Extended(81)},
        KeyCase{"Insert", Named("Insert", "Insert"), Extended(82)},
        KeyCase{"Delete", Named("Delete", "Delete"), Extended(83)},
        // With Num Lock off the keypad reports the cursor keys by name.
        KeyCase{"KeypadUp", Named("ArrowUp", "Numpad8"), Extended(72)},
        KeyCase{"KeypadDelete", Named("Delete", "NumpadDecimal"), Extended(83)},
        KeyCase{"ShiftUpIsUp", Named("ArrowUp", "ArrowUp", kShift), Extended(72)},
        KeyCase{"CtrlUpIsUp", Named("ArrowUp", "ArrowUp", kCtrl), Extended(72)},
        KeyCase{"CtrlLeft", Named("ArrowLeft", "ArrowLeft", kCtrl), Extended(115)},
        KeyCase{"CtrlRight", Named("ArrowRight", "ArrowRight", kCtrl), Extended(116)},
        KeyCase{"CtrlEnd", Named("End", "End", kCtrl), Extended(117)},
        KeyCase{"CtrlPageDown", Named("PageDown", "PageDown", kCtrl), Extended(118)},
        KeyCase{"CtrlHome", Named("Home", "Home", kCtrl), Extended(119)},
        KeyCase{"CtrlPageUp", Named("PageUp", "PageUp", kCtrl), Extended(132)},
        // Alt with a key that has no combination of its own gives nothing.
        KeyCase{"AltUp", Named("ArrowUp", "ArrowUp", kAlt), KeyString{}},
        KeyCase{"AltEnter", Named("Enter", "Enter", kAlt), KeyString{}},
        KeyCase{"ShiftAlone", Named("Shift", "ShiftLeft", kShift), KeyString{}},
        KeyCase{"AltAlone", Named("Alt", "AltLeft", kAlt), KeyString{}},
        KeyCase{"Unidentified", Named("Unidentified", ""), KeyString{}}),
    test::CaseName());

// F1 to F10 run without a gap in each modifier's range: plain from 59, Shift from 84, Ctrl from
// 94, Alt from 104. Alt+F4 is thus 104 + 3 = 107 and Ctrl+F10 is 94 + 9 = 103. F12 lies outside
// these runs, with 134, 136, 138 and 140 for the four states, so it is tested in each. Plain F11
// must stay empty.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, WebKeysTest,
    ::testing::Values(KeyCase{"F1", Named("F1", "F1"), Extended(59)}, KeyCase{"F5", Named("F5", "F5"), Extended(63)},
                      KeyCase{"F10", Named("F10", "F10"), Extended(68)},
                      KeyCase{"F12", Named("F12", "F12"), Extended(134)},
                      KeyCase{"ShiftF1", Named("F1", "F1", kShift), Extended(84)},
                      KeyCase{"ShiftF12", Named("F12", "F12", kShift), Extended(136)},
                      KeyCase{"CtrlF10", Named("F10", "F10", kCtrl), Extended(103)},
                      KeyCase{"CtrlF12", Named("F12", "F12", kCtrl), Extended(138)},
                      KeyCase{"AltF4", Named("F4", "F4", kAlt), Extended(107)},
                      KeyCase{"AltF12", Named("F12", "F12", kAlt), Extended(140)},
                      // The page's own: fullscreen.
                      KeyCase{"F11", Named("F11", "F11"), KeyString{}}),
    test::CaseName());

// The codes follow the places on a US keyboard, not the alphabet: Q to P are 16 to 25, A to L 30
// to 38, Z to M 44 to 50, and the top row from 1 to = is 120 to 131. The first and last key of
// each run are tested to catch a shifted table. Shift or Ctrl held along with Alt changes nothing.
// The typed character is tried first and the physical key second, so a dead key, which has no
// character, still gives Alt+E.
INSTANTIATE_TEST_SUITE_P(
    AltCombinations, WebKeysTest,
    ::testing::Values(
        KeyCase{"AltQ", Typing(U'q', "KeyQ", kAlt), Extended(16)},
        KeyCase{"AltP", Typing(U'p', "KeyP", kAlt), Extended(25)},
        KeyCase{"AltA", Typing(U'a', "KeyA", kAlt), Extended(30)},
        KeyCase{"AltL", Typing(U'l', "KeyL", kAlt), Extended(38)},
        KeyCase{"AltZ", Typing(U'z', "KeyZ", kAlt), Extended(44)},
        KeyCase{"AltX", Typing(U'x', "KeyX", kAlt), Extended(45)},
        KeyCase{"AltM", Typing(U'm', "KeyM", kAlt), Extended(50)},
        KeyCase{"ShiftAltX", Typing(U'X', "KeyX", kShift | kAlt), Extended(45)},
        KeyCase{"CtrlAltX", Typing(U'x', "KeyX", kCtrl | kAlt), Extended(45)},
        KeyCase{"Alt1", Typing(U'1', "Digit1", kAlt), Extended(120)},
        KeyCase{"Alt0", Typing(U'0', "Digit0", kAlt), Extended(129)},
        KeyCase{"AltMinus", Typing(U'-', "Minus", kAlt), Extended(130)},
        KeyCase{"AltEquals", Typing(U'=', "Equal", kAlt), Extended(131)},
        // The layout's letter decides, as with the window: Alt and the key
        // that types 'a' on a French keyboard is Alt+A.
        KeyCase{"AzertyAltA", Typing(U'a', "KeyQ", kAlt), Extended(30)},
        // Where the layout types something no combination has, the key's
        // place on the US layout decides.
        KeyCase{"ShiftAlt1", Typing(U'!', "Digit1", kShift | kAlt), Extended(120)},
        KeyCase{"CyrillicAltF", Typing(U'\u0430', "KeyF", kAlt), Extended(33)},
        KeyCase{"AltDeadKey", Named("Dead", "KeyE", kAlt), Extended(18)},
        KeyCase{"AltComma", Typing(U',', "Comma", kAlt), KeyString{}}),
    test::CaseName());

// Without Alt the typed character alone decides, converted from Unicode to the code page: U+00E9
// becomes the single byte 130, while the euro sign has no place there and gives nothing. Ctrl
// silences a letter unless AltGr is held too, as the '@' row shows with all three modifiers set.
// Control characters, 7 and 127 here, must not pass as text even when the browser reports them as
// typed.
INSTANTIATE_TEST_SUITE_P(
    Text, WebKeysTest,
    ::testing::Values(KeyCase{"Letter", Typing(U'a', "KeyA"), Char('a')},
                      KeyCase{"CapitalLetter", Typing(U'A', "KeyA", kShift), Char('A')},
                      KeyCase{"Space", Typing(U' ', "Space"), Char(' ')},
                      KeyCase{"KeypadDigit", Typing(U'7', "Numpad7"), Char('7')},
                      // Code page 437 has e acute at 130 and the pound at 156.
                      KeyCase{"Accented", Typing(U'\u00E9', "KeyE"), Char(130)},
                      KeyCase{"Pound", Typing(U'\u00A3', "Digit3", kShift), Char(156)},
                      KeyCase{"NotInTheCodePage", Typing(U'\u20AC', "KeyE", kAltGraph), KeyString{}},
                      // AltGr types; the browser may report Ctrl and Alt with it.
                      KeyCase{"AltGraph", Typing(U'@', "KeyQ", kCtrl | kAlt | kAltGraph), Char('@')},
                      // The PC types nothing while Ctrl is held.
                      KeyCase{"CtrlLetter", Typing(U'c', "KeyC", kCtrl), KeyString{}},
                      KeyCase{"ControlCharacter", Typing(U'\u0007', ""), KeyString{}},
                      KeyCase{"DeleteCharacter", Typing(U'\u007F', ""), KeyString{}}),
    test::CaseName());

// clang-format on

}  // namespace
}  // namespace tarvo
