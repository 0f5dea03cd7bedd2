/*
 * Checks how SDL keyboard and text events turn into the key strings a program reads. A key arrives
 * by one of two paths: its key down gives a string at once, or gives an empty one and leaves the
 * character to the text event that follows. KeyStringFor and HostKeyFor are checked on single key
 * symbols, with no memory of earlier keys. KeyTranslator joins both paths, so what a text event
 * yields can depend on the key down before it, and the last tests feed it whole streams in order.
 * Keys that belong to the window itself must give a host action and an empty string.
 */
#include "tarvo/platform/sdl/sdl_keymap.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// Builds the event by hand, so no window or keyboard is needed. The modifiers travel inside the
// keysym, while the repeat count sits beside it in the event; a function given only the keysym
// therefore can't tell a held key from a fresh press.
SDL_KeyboardEvent KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.repeat = repeat;
  event.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.keysym.sym = sym;
  event.keysym.mod = mod;
  return event;
}

// The event holds its text in a fixed array, so a longer string would be cut to fit, ending in a
// zero byte. Keep the test strings short.
SDL_TextInputEvent Text(const char* utf8) {
  SDL_TextInputEvent event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text, utf8, sizeof event.text);
  return event;
}

// Takes an int so that the tables can list plain scan codes; codes such as 132 or 140 fit an
// unsigned char but not a signed one.
KeyString Extended(int scan) { return ExtendedKey(static_cast<unsigned char>(scan)); }
// Codes above 127, such as 0x82, may turn negative in a char, which does no harm as long as both
// sides of a comparison hold the same char.
KeyString Char(int c) { return KeyString(1, static_cast<char>(c)); }

// An empty expected string means that the key down by itself gives the program nothing: either the
// character comes as text or the key has no meaning here.
struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  Uint16 mod;
  KeyString expected;
};

class KeyStringForTest : public test::CaseTest<KeyCase> {};

TEST_P(KeyStringForTest, GivesThePcKeyString) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(KeyStringFor(KeyDown(c.sym, c.mod).keysym), c.expected) << c.name;
}

// Enter, Esc, Tab and Backspace are plain characters, the cursor keys extended codes. Shift leaves
// Up at 72, and so does Ctrl, but Ctrl moves Left from 75 to 115. Keypad keys depend on Num Lock:
// keypad 8 is Up (72) without it and empty with it, because the digit then comes as text.
INSTANTIATE_TEST_SUITE_P(
    ControlAndCursorKeys, KeyStringForTest,
    ::testing::Values(
        KeyCase{"Enter", SDLK_RETURN, KMOD_NONE, Char(13)}, KeyCase{"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, Char(13)},
        KeyCase{"Esc", SDLK_ESCAPE, KMOD_NONE, Char(27)}, KeyCase{"Tab", SDLK_TAB, KMOD_NONE, Char(9)},
        KeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, Char(8)},
        KeyCase{"ShiftTab", SDLK_TAB, KMOD_LSHIFT, Extended(15)},
        KeyCase{"RightShiftTab", SDLK_TAB, KMOD_RSHIFT, Extended(15)}, KeyCase{"Up", SDLK_UP, KMOD_NONE, Extended(72)},
        KeyCase{"Down", SDLK_DOWN, KMOD_NONE, Extended(80)}, KeyCase{"Left", SDLK_LEFT, KMOD_NONE, Extended(75)},
        KeyCase{"Right", SDLK_RIGHT, KMOD_NONE, Extended(77)}, KeyCase{"Home", SDLK_HOME, KMOD_NONE, Extended(71)},
        KeyCase{"End", SDLK_END, KMOD_NONE, Extended(79)}, KeyCase{"PageUp", SDLK_PAGEUP, KMOD_NONE, Extended(73)},
        KeyCase{"PageDown", SDLK_PAGEDOWN, KMOD_NONE, Extended(81)},
        KeyCase{"Insert", SDLK_INSERT, KMOD_NONE, Extended(82)},
        KeyCase{"Delete", SDLK_DELETE, KMOD_NONE, Extended(83)},
        KeyCase{"ShiftUpIsUp", SDLK_UP, KMOD_LSHIFT, Extended(72)},
        KeyCase{"CtrlUpIsUp", SDLK_UP, KMOD_LCTRL, Extended(72)},
        KeyCase{"CtrlLeft", SDLK_LEFT, KMOD_LCTRL, Extended(115)},
        KeyCase{"CtrlRight", SDLK_RIGHT, KMOD_RCTRL, Extended(116)},
        KeyCase{"CtrlEnd", SDLK_END, KMOD_LCTRL, Extended(117)},
        KeyCase{"CtrlPageDown", SDLK_PAGEDOWN, KMOD_LCTRL, Extended(118)},
        KeyCase{"CtrlHome", SDLK_HOME, KMOD_LCTRL, Extended(119)},
        KeyCase{"CtrlPageUp", SDLK_PAGEUP, KMOD_LCTRL, Extended(132)},
        KeyCase{"KeypadUpWithoutNumLock", SDLK_KP_8, KMOD_NONE, Extended(72)},
        KeyCase{"KeypadEndWithoutNumLock", SDLK_KP_1, KMOD_NONE, Extended(79)},
        KeyCase{"KeypadDeleteWithoutNumLock", SDLK_KP_PERIOD, KMOD_NONE, Extended(83)},
        KeyCase{"KeypadDigitWithNumLockIsText", SDLK_KP_8, KMOD_NUM, KeyString{}},
        KeyCase{"KeypadFiveIsNothing", SDLK_KP_5, KMOD_NONE, KeyString{}}),
    test::CaseName());

// F1 to F10 run in sequence from a base for each modifier: 59 plain, 84 with Shift, 94 with Ctrl,
// 104 with Alt. Alt+F4 is thus 104 + 3 = 107. F12 lies outside these runs, at 134, 136, 138 and
// 140. F11 has no row because it is a host key, tested further down.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, KeyStringForTest,
    ::testing::Values(
        KeyCase{"F1", SDLK_F1, KMOD_NONE, Extended(59)}, KeyCase{"F2", SDLK_F2, KMOD_NONE, Extended(60)},
        KeyCase{"F3", SDLK_F3, KMOD_NONE, Extended(61)}, KeyCase{"F4", SDLK_F4, KMOD_NONE, Extended(62)},
        KeyCase{"F5", SDLK_F5, KMOD_NONE, Extended(63)}, KeyCase{"F6", SDLK_F6, KMOD_NONE, Extended(64)},
        KeyCase{"F7", SDLK_F7, KMOD_NONE, Extended(65)}, KeyCase{"F8", SDLK_F8, KMOD_NONE, Extended(66)},
        KeyCase{"F9", SDLK_F9, KMOD_NONE, Extended(67)}, KeyCase{"F10", SDLK_F10, KMOD_NONE, Extended(68)},
        KeyCase{"F12", SDLK_F12, KMOD_NONE, Extended(134)}, KeyCase{"ShiftF1", SDLK_F1, KMOD_LSHIFT, Extended(84)},
        KeyCase{"ShiftF10", SDLK_F10, KMOD_RSHIFT, Extended(93)}, KeyCase{"CtrlF1", SDLK_F1, KMOD_LCTRL, Extended(94)},
        KeyCase{"CtrlF10", SDLK_F10, KMOD_LCTRL, Extended(103)}, KeyCase{"AltF1", SDLK_F1, KMOD_LALT, Extended(104)},
        KeyCase{"AltF4", SDLK_F4, KMOD_LALT, Extended(107)}, KeyCase{"AltF10", SDLK_F10, KMOD_RALT, Extended(113)},
        KeyCase{"ShiftF12", SDLK_F12, KMOD_LSHIFT, Extended(136)},
        KeyCase{"CtrlF12", SDLK_F12, KMOD_LCTRL, Extended(138)}, KeyCase{"AltF12", SDLK_F12, KMOD_LALT, Extended(140)}),
    test::CaseName());

// The letter codes follow the rows of the keyboard, not the alphabet: Q to P are 16 to 25, A to L
// 30 to 38, Z to M 44 to 50. Digits start at 120 for 1, so 5 is 120 + 4 = 124, and 0 comes after 9
// at 129. Alt outranks Shift and Ctrl when held together. AltGr, seen as right Alt plus the mode
// flag, must not count as Alt, or the characters typed with it would be lost.
INSTANTIATE_TEST_SUITE_P(
    AltCombinations, KeyStringForTest,
    ::testing::Values(
        KeyCase{"AltQ", SDLK_q, KMOD_LALT, Extended(16)}, KeyCase{"AltW", SDLK_w, KMOD_LALT, Extended(17)},
        KeyCase{"AltE", SDLK_e, KMOD_LALT, Extended(18)}, KeyCase{"AltR", SDLK_r, KMOD_LALT, Extended(19)},
        KeyCase{"AltT", SDLK_t, KMOD_LALT, Extended(20)}, KeyCase{"AltY", SDLK_y, KMOD_LALT, Extended(21)},
        KeyCase{"AltU", SDLK_u, KMOD_LALT, Extended(22)}, KeyCase{"AltI", SDLK_i, KMOD_LALT, Extended(23)},
        KeyCase{"AltO", SDLK_o, KMOD_LALT, Extended(24)}, KeyCase{"AltP", SDLK_p, KMOD_LALT, Extended(25)},
        KeyCase{"AltA", SDLK_a, KMOD_LALT, Extended(30)}, KeyCase{"AltS", SDLK_s, KMOD_LALT, Extended(31)},
        KeyCase{"AltD", SDLK_d, KMOD_LALT, Extended(32)}, KeyCase{"AltF", SDLK_f, KMOD_LALT, Extended(33)},
        KeyCase{"AltG", SDLK_g, KMOD_LALT, Extended(34)}, KeyCase{"AltH", SDLK_h, KMOD_LALT, Extended(35)},
        KeyCase{"AltJ", SDLK_j, KMOD_LALT, Extended(36)}, KeyCase{"AltK", SDLK_k, KMOD_LALT, Extended(37)},
        KeyCase{"AltL", SDLK_l, KMOD_LALT, Extended(38)}, KeyCase{"AltZ", SDLK_z, KMOD_LALT, Extended(44)},
        KeyCase{"AltX", SDLK_x, KMOD_LALT, Extended(45)}, KeyCase{"AltC", SDLK_c, KMOD_LALT, Extended(46)},
        KeyCase{"AltV", SDLK_v, KMOD_LALT, Extended(47)}, KeyCase{"AltB", SDLK_b, KMOD_LALT, Extended(48)},
        KeyCase{"AltN", SDLK_n, KMOD_LALT, Extended(49)}, KeyCase{"AltM", SDLK_m, KMOD_LALT, Extended(50)},
        KeyCase{"Alt1", SDLK_1, KMOD_LALT, Extended(120)}, KeyCase{"Alt2", SDLK_2, KMOD_LALT, Extended(121)},
        KeyCase{"Alt5", SDLK_5, KMOD_LALT, Extended(124)}, KeyCase{"Alt9", SDLK_9, KMOD_LALT, Extended(128)},
        KeyCase{"Alt0", SDLK_0, KMOD_LALT, Extended(129)}, KeyCase{"RightAltX", SDLK_x, KMOD_RALT, Extended(45)},
        KeyCase{"ShiftAltX", SDLK_x, KMOD_LALT | KMOD_LSHIFT, Extended(45)},
        KeyCase{"CtrlAltX", SDLK_x, KMOD_LALT | KMOD_LCTRL, Extended(45)},
        KeyCase{"AltGrTypesText", SDLK_q, KMOD_RALT | KMOD_MODE, KeyString{}},
        KeyCase{"AltTabIsNotTab", SDLK_TAB, KMOD_LALT, KeyString{}},
        KeyCase{"PlainLetterIsText", SDLK_x, KMOD_NONE, KeyString{}},
        KeyCase{"ShiftedLetterIsText", SDLK_x, KMOD_LSHIFT, KeyString{}},
        KeyCase{"CtrlLetterIsNothing", SDLK_x, KMOD_LCTRL, KeyString{}}),
    test::CaseName());

// F11 stays a host key with Alt held, whereas its neighbour F12 goes to the program.
TEST(HostKeys, FullscreenAndScreenshotKeysBelongToTheWindow) {
  EXPECT_EQ(HostKeyFor(KeyDown(SDLK_F11).keysym), HostKey::kToggleFullscreen);
  EXPECT_EQ(HostKeyFor(KeyDown(SDLK_F11, KMOD_LALT).keysym), HostKey::kToggleFullscreen);
  EXPECT_EQ(HostKeyFor(KeyDown(SDLK_PRINTSCREEN).keysym), HostKey::kScreenshot);
  EXPECT_EQ(HostKeyFor(KeyDown(SDLK_F12).keysym), HostKey::kNone);
  EXPECT_EQ(HostKeyFor(KeyDown(SDLK_RETURN).keysym), HostKey::kNone);

  KeyTranslator translator;
  // Six fresh presses go through one translator. Each must both name a host action and leave the
  // key string empty, or the program would read a key meant for the window.
  for (SDL_Keycode sym : {SDLK_F11, SDLK_PRINTSCREEN}) {
    for (Uint16 mod : {KMOD_NONE, KMOD_LSHIFT, KMOD_LALT}) {
      const TranslatedKey key = translator.KeyDown(KeyDown(sym, mod));
      EXPECT_TRUE(key.key.empty()) << SDL_GetKeyName(sym) << " reached the toolkit";
      EXPECT_NE(key.host, HostKey::kNone);
    }
  }
}

// A held F11 that acted on each repeat would flip fullscreen back and forth. No first press is
// sent here, so the repeat flag alone has to stop the action. That check belongs to KeyTranslator,
// as HostKeyFor sees only the keysym.
TEST(HostKeys, HeldDownActOnlyOnce) {
  KeyTranslator translator;
  EXPECT_EQ(translator.KeyDown(KeyDown(SDLK_F11, KMOD_NONE, 1)).host, HostKey::kNone);
  EXPECT_EQ(translator.KeyDown(KeyDown(SDLK_PRINTSCREEN, KMOD_NONE, 1)).host, HostKey::kNone);
  // Toolkit keys repeat like the PC's typematic.
  EXPECT_EQ(translator.KeyDown(KeyDown(SDLK_DOWN, KMOD_NONE, 1)).key, Extended(80));
}

// One event can carry several characters, so the result is a list with one key string for each; an
// empty list means that the text was dropped.
struct TextCase {
  const char* name;
  const char* utf8;
  std::vector<KeyString> expected;
};

class TextInputTest : public test::CaseTest<TextCase> {};

TEST_P(TextInputTest, BecomesCodePage437Characters) {
  KeyTranslator translator;
  EXPECT_EQ(translator.Text(Text(GetParam().utf8)), GetParam().expected);
}

// The strings are UTF-8 bytes: C3 A9 is e acute, which is 0x82 in code page 437. A character
// without a form there vanishes whole, leaving its neighbours: the four emoji bytes between x and
// y give just those two keys. The eighth note is code 13 in that page, the same as Enter, and the
// house is 127, so both are refused.
INSTANTIATE_TEST_SUITE_P(Text, TextInputTest,
                         ::testing::Values(TextCase{"Letter", "a", {Char('a')}}, TextCase{"Space", " ", {Char(' ')}},
                                           TextCase{"Tilde", "~", {Char('~')}},
                                           TextCase{"EAcute", "\xC3\xA9", {Char(0x82)}},
                                           TextCase{"Pound", "\xC2\xA3", {Char(0x9C)}},
                                           TextCase{"BoxCorner", "\xE2\x94\x8C", {Char(0xDA)}},
                                           TextCase{"SeveralAtOnce", "ab", {Char('a'), Char('b')}},
                                           TextCase{"EuroHasNoCp437Form", "\xE2\x82\xAC", {}},
                                           TextCase{"EmojiDropped", "x\xF0\x9F\x98\x80y", {Char('x'), Char('y')}},
                                           // Graphic forms of control characters would act as keys.
                                           TextCase{"NoteWouldBeEnter", "\xE2\x99\xAA", {}},
                                           TextCase{"HouseWouldBeHotkeyMarker", "\xE2\x8C\x82", {}}),
                         test::CaseName());

// What a stream of host events types, as the program reads it: key downs
// give their KeyStrings, text its characters, unless an Alt or Ctrl
// combination already stands for the key.
struct HostEvent {
  // The kind decides which fields count: sym and mod for a key down, utf8 for text, none for a key
  // up.
  enum class Kind { kDown, kUp, kText } kind;
  SDL_Keycode sym = SDLK_UNKNOWN;
  Uint16 mod = KMOD_NONE;
  const char* utf8 = "";
};

HostEvent Down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {HostEvent::Kind::kDown, sym, mod}; }
// Names no key, since KeyTranslator::KeyUp takes no argument.
HostEvent Up() { return {HostEvent::Kind::kUp}; }
HostEvent Typed(const char* utf8) { return {HostEvent::Kind::kText, SDLK_UNKNOWN, KMOD_NONE, utf8}; }

struct TranslatorCase {
  const char* name;
  std::vector<HostEvent> events;
  std::vector<KeyString> keys;
};

class KeyTranslatorTest : public test::CaseTest<TranslatorCase> {};

// Each case starts with a new translator, because a key down may silence the text after it and
// that state must not leak into another case. The whole list is compared, so a key typed twice
// fails just as a lost one does.
TEST_P(KeyTranslatorTest, TypesWhatTheEventsMean) {
  KeyTranslator translator;
  std::vector<KeyString> keys;
  for (const HostEvent& event : GetParam().events) {
    switch (event.kind) {
      case HostEvent::Kind::kDown: {
        const KeyString key = translator.KeyDown(KeyDown(event.sym, event.mod)).key;
        // An empty string is no key press: the character, if there is one, follows in a text
        // event.
        if (!key.empty()) keys.push_back(key);
        break;
      }
      case HostEvent::Kind::kUp: translator.KeyUp(); break;
      case HostEvent::Kind::kText:
        for (const KeyString& key : translator.Text(Text(event.utf8))) keys.push_back(key);
        break;
    }
  }
  EXPECT_EQ(keys, GetParam().keys);
}

// In the first stream Alt+X gives code 45 and its text x is swallowed; after the release, Y gives
// nothing on key down and its text y comes through. Alt+comma shows that text is swallowed even
// when the combination has no code of its own. In the last stream Enter gives 13 but must not
// silence the text after it, so both copies of C3 BC arrive as 0x81.
INSTANTIATE_TEST_SUITE_P(
    Streams, KeyTranslatorTest,
    ::testing::Values(
        // The next plain key types again.
        TranslatorCase{"AltCombinationDoesNotAlsoType",
                       {Down(SDLK_x, KMOD_LALT), Typed("x"), Up(), Down(SDLK_y), Typed("y")},
                       {Extended(45), Char('y')}},
        TranslatorCase{"AltWithAKeyOfNoCodeTypesNothing", {Down(SDLK_COMMA, KMOD_LALT), Typed(",")}, {}},
        TranslatorCase{"AltGrTypes", {Down(SDLK_q, KMOD_RALT | KMOD_MODE), Typed("@")}, {Char('@')}},
        TranslatorCase{"CtrlCombinationDoesNotType", {Down(SDLK_1, KMOD_LCTRL), Typed("1")}, {}},
        // An input method may commit text on its own, even right after Enter.
        TranslatorCase{"TextWithoutItsOwnKeyPressArrives",
                       {Typed("\xC3\xBC"), Down(SDLK_RETURN), Typed("\xC3\xBC")},
                       {Char(0x81), Char(13), Char(0x81)}}),
    test::CaseName());

}  // namespace
}  // namespace tarvo
