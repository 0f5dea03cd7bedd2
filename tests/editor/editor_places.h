#pragma once
// Where the user aims on the theme editor's 640 x 350 screen, for the
// headless runs and for the runs in a real window alike.
#include <cstdint>

#include "tarvo/views/view.h"

namespace tarvo::test {

// Centres of the six command buttons, the two text boxes and the object
// button.
inline constexpr ScreenPoint kNewButton{48, 13};
inline constexpr ScreenPoint kOpenButton{147, 13};
inline constexpr ScreenPoint kSaveButton{246, 13};
inline constexpr ScreenPoint kSaveAsButton{345, 13};
inline constexpr ScreenPoint kAboutButton{492, 13};
inline constexpr ScreenPoint kExitButton{591, 13};
inline constexpr ScreenPoint kNameBox{531, 68};
inline constexpr ScreenPoint kAuthorBox{531, 116};
inline constexpr ScreenPoint kObjectButton{531, 166};

// The top-left corner of the swatch of a colour: two rows of eight.
constexpr ScreenPoint SwatchCorner(int colour) {
  return {static_cast<std::int16_t>(434 + 25 * (colour % 8)), static_cast<std::int16_t>(205 + 25 * (colour / 8))};
}

constexpr ScreenPoint SwatchCentre(int colour) {
  const ScreenPoint corner = SwatchCorner(colour);
  return {static_cast<std::int16_t>(corner.x + 9), static_cast<std::int16_t>(corner.y + 9)};
}

// The button of object i in the open picker (224 x 324 at (207, 12)).
constexpr ScreenPoint PickerButtonCentre(int object) {
  // Inner area from (213, 18); buttons 200 wide at a pitch of 23.
  return {static_cast<std::int16_t>(213 + 6 + 100), static_cast<std::int16_t>(18 + 6 + 23 * object + 11)};
}

}  // namespace tarvo::test
