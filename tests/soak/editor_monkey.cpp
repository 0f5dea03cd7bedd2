#include "soak/editor_monkey.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "editor/editor_fixture.h"
#include "tarvo/platform/screen/surface.h"

namespace tarvo::test {

namespace {

using Kind = Script::Step::Kind;

constexpr std::size_t kHistoryLength = 40;

// Alt+A to Alt+Z, in letter order.
constexpr std::array<std::uint8_t, 26> kAltLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::array<std::uint8_t, 10> kNavigationKeys = {kScanHome,   kScanUp,    kScanPageUp, kScanLeft,
                                                          kScanRight,  kScanEnd,   kScanDown,   kScanPageDown,
                                                          kScanInsert, kScanDelete};
constexpr std::uint8_t kFirstAltDigit = 120;  // Alt+1 to Alt+0 are 120 to 129
constexpr std::uint8_t kEscape = 27;

// The main window's buttons, boxes and swatches, and the picker's buttons.
std::vector<ScreenPoint> HotSpots() {
  std::vector<ScreenPoint> spots = {kNewButton,  kOpenButton, kSaveButton, kSaveAsButton, kAboutButton,
                                    kExitButton, kNameBox,    kAuthorBox,  kObjectButton};
  for (int colour = 0; colour < 16; ++colour) spots.push_back(SwatchCentre(colour));
  for (int object = 0; object < 13; ++object) spots.push_back(PickerButtonCentre(object));
  return spots;
}

// The Exit button is 92 x 22 around its centre.
bool OnExitButton(int x, int y) { return std::abs(x - kExitButton.x) <= 46 && std::abs(y - kExitButton.y) <= 11; }

}  // namespace

EditorMonkey::EditorMonkey(std::uint64_t seed) : random_(seed) {}

int EditorMonkey::Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint64_t>(bound)); }

EditorMonkey::Point EditorMonkey::AnyPoint() { return {Below(kScreenWidth), Below(kScreenHeight)}; }

EditorMonkey::Point EditorMonkey::AimedPoint() {
  static const std::vector<ScreenPoint> spots = HotSpots();
  const int choice = Below(100);
  if (choice < 45) {
    const ScreenPoint spot = spots[static_cast<std::size_t>(Below(static_cast<int>(spots.size())))];
    // A few pixels off the centre either way, as a hand aims.
    return {spot.x + Below(9) - 4, spot.y + Below(7) - 3};
  }
  // Where the file dialog, the message boxes and the input box stand.
  if (choice < 85) return {85 + Below(469), 39 + Below(271)};
  return AnyPoint();
}

void EditorMonkey::PlanMouse(Kind kind, Point at, std::uint16_t buttons) {
  Event event;
  event.kind = kind;
  event.x = at.x;
  event.y = at.y;
  event.buttons = buttons;
  planned_.push_back(event);
}

void EditorMonkey::PlanKeyString(KeyString key) {
  Event event;
  event.kind = Kind::kKey;
  event.key = std::move(key);
  planned_.push_back(std::move(event));
}

void EditorMonkey::PlanClick(Point at) {
  PlanMouse(Kind::kMove, at, 0);
  PlanMouse(Kind::kButtons, at, 1);
  if (Chance(10)) at = {at.x + Below(11) - 5, at.y + Below(11) - 5};  // a shaky hand
  PlanMouse(Kind::kMove, at, 0);
  PlanMouse(Kind::kButtons, at, 0);
}

void EditorMonkey::PlanDrag() {
  Point at = AimedPoint();
  PlanMouse(Kind::kMove, at, 0);
  PlanMouse(Kind::kButtons, at, Chance(80) ? 1 : static_cast<std::uint16_t>(1 + Below(7)));
  for (int step = Below(6); step >= 0; --step) {
    at = Chance(50) ? AimedPoint() : Point{at.x + Below(61) - 30, at.y + Below(41) - 20};
    PlanMouse(Kind::kMove, at, 0);
    if (Chance(10)) PlanKey(false);  // a key while the button is held
  }
  PlanMouse(Kind::kButtons, at, 0);
}

void EditorMonkey::PlanKey(bool onlyMainWindowOpen) {
  const int choice = Below(100);
  if (choice < 35) {
    const std::uint8_t letter = kAltLetters[static_cast<std::size_t>(Below(26))];
    // Alt+X ends the program from the main window.
    if (onlyMainWindowOpen && letter == kScanAltX && Chance(95)) return PlanKey(true);
    return PlanKeyString(ExtendedKey(letter));
  }
  if (choice < 50) return PlanKeyString("\r");
  if (choice < 58) {
    if (onlyMainWindowOpen && Chance(95)) return PlanKey(true);
    return PlanKeyString(KeyString(1, static_cast<char>(kEscape)));
  }
  if (choice < 63) return PlanKeyString("\t");
  if (choice < 65) return PlanKeyString(ExtendedKey(kScanShiftTab));
  if (choice < 70) return PlanKeyString("\b");
  if (choice < 85) return PlanKeyString(ExtendedKey(kNavigationKeys[static_cast<std::size_t>(Below(10))]));
  if (choice < 90) return PlanKeyString(ExtendedKey(static_cast<std::uint8_t>(kScanF1 + Below(10))));
  if (choice < 93) return PlanKeyString(ExtendedKey(static_cast<std::uint8_t>(kFirstAltDigit + Below(10))));
  if (choice < 96) return PlanKeyString(ExtendedKey(static_cast<std::uint8_t>(Below(256))));
  // Control characters other than the ones above, and 127.
  const int control = Below(33);
  if (control == kEscape && onlyMainWindowOpen) return PlanKey(true);
  PlanKeyString(KeyString(1, static_cast<char>(control == 32 ? 127 : control == 0 ? 1 : control)));
}

void EditorMonkey::PlanTyping() {
  // Few letters, so typed names meet again and files get overwritten.
  static constexpr std::string_view kLetters = "ABCDEFGHabcdefgh";
  static constexpr std::string_view kOthers = "0123456789 .-_~!*?\\/:";
  for (int count = 1 + Below(10); count > 0; --count) {
    const int choice = Below(100);
    char c = 0;
    if (choice < 80) {
      c = kLetters[static_cast<std::size_t>(Below(static_cast<int>(kLetters.size())))];
    } else if (choice < 97) {
      c = kOthers[static_cast<std::size_t>(Below(static_cast<int>(kOthers.size())))];
    } else {
      c = static_cast<char>(1 + Below(255));  // any byte, code page 437 included
    }
    PlanKeyString(KeyString(1, c));
  }
}

// Save or Save as, the name prompt's box, a name, Enter to end the typing,
// Enter for OK, and an answer to whatever is asked then. Left to chance,
// a save under a new name is too rare. Names of one to three of eight
// letters keep THEMES to a few hundred files however long the soak.
void EditorMonkey::PlanSaving() {
  static constexpr std::string_view kNameLetters = "ABCDEFGHabcdefgh";
  PlanKeyString(ExtendedKey(Chance(70) ? kScanAltV : kScanAltS));
  PlanKeyString(ExtendedKey(kScanAltN));
  for (int count = 1 + Below(3); count > 0; --count) {
    PlanKeyString(KeyString(1, kNameLetters[static_cast<std::size_t>(Below(static_cast<int>(kNameLetters.size())))]));
  }
  PlanKeyString("\r");
  PlanKeyString("\r");
  if (Chance(50)) PlanKeyString(Chance(70) ? ExtendedKey(kScanAltW) : KeyString("\r"));
}

void EditorMonkey::Plan(bool onlyMainWindowOpen) {
  const int choice = Below(100);
  if (choice < 3) {
    PlanSaving();
  } else if (choice < 34) {
    Point at = AimedPoint();
    // The Exit button ends the program from the main window.
    while (onlyMainWindowOpen && OnExitButton(at.x, at.y) && Chance(95)) at = AimedPoint();
    PlanClick(at);
  } else if (choice < 42) {
    PlanDrag();
  } else if (choice < 48) {
    PlanMouse(Kind::kMove, Chance(50) ? AimedPoint() : AnyPoint(), 0);
  } else if (choice < 50) {
    // Right, middle or several buttons, pressed and let go.
    PlanMouse(Kind::kButtons, mouse_, static_cast<std::uint16_t>(2 + Below(6)));
    PlanMouse(Kind::kButtons, mouse_, 0);
  } else if (choice < 88) {
    PlanKey(onlyMainWindowOpen);
  } else {
    PlanTyping();
  }
  if (Chance(3)) planned_.front().advanceMs = static_cast<std::uint32_t>(1 + Below(3000));
}

void EditorMonkey::Feed(Script& script, bool onlyMainWindowOpen) {
  if (planned_.empty()) Plan(onlyMainWindowOpen);
  Event event = std::move(planned_.front());
  planned_.pop_front();
  if (event.advanceMs != 0) script.Advance(event.advanceMs);
  switch (event.kind) {
    case Kind::kMove:
      mouse_ = {event.x, event.y};
      script.Move(event.x, event.y);
      break;
    case Kind::kButtons: script.Buttons(event.buttons); break;
    default: script.Key(event.key); break;
  }
  ++events_;
  history_.push_back(std::to_string(events_) + ": " + Describe(event));
  if (history_.size() > kHistoryLength) history_.pop_front();
}

std::string EditorMonkey::Describe(const Event& event) {
  std::string text = event.advanceMs != 0 ? std::to_string(event.advanceMs) + " ms later, " : "";
  switch (event.kind) {
    case Kind::kMove: return text + "move to (" + std::to_string(event.x) + ", " + std::to_string(event.y) + ")";
    case Kind::kButtons: return text + "buttons " + std::to_string(event.buttons);
    default: break;
  }
  if (event.key.size() == 2 && event.key[0] == '\0') {
    return text + "extended key " + std::to_string(static_cast<unsigned char>(event.key[1]));
  }
  return text + "key " + std::to_string(static_cast<unsigned char>(event.key[0]));
}

std::string EditorMonkey::History() const {
  std::string text;
  for (const std::string& line : history_) text += "  " + line + "\n";
  return text;
}

}  // namespace tarvo::test
