#pragma once
/// @file
/// The theme words the toolkit paints one on the other. The views take their
/// text and back colours, the list box its selected line and the frames their
/// 3D edges from this table, and the theme tool's readability check measures
/// the same pairs, so what is checked is what is painted.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tarvo/core/theme.h"

namespace tarvo {

enum class ColourRole : int {
  kDesktop,    ///< the preview's desktop icon caption
  kWindow,     ///< windows, bars, labels, group boxes, a text box's caption
  kButton,     ///< buttons
  kTextbox,    ///< text boxes, plain boxes, list boxes
  kSelection,  ///< a list box's selected line
  kEdges,      ///< the light and shadow edges of bevelled frames
};

struct ColourPair {
  ColourRole role;
  ThemeWord fore;  ///< the text, or the light edge
  ThemeWord back;  ///< what the text stands on, or the shadow edge
  std::string_view what;
};

inline constexpr std::array<ColourPair, 6> kColourPairs{{
    {ColourRole::kDesktop, kDesktopTextColour, kDesktopColour, "text on the desktop"},
    {ColourRole::kWindow, kWindowTextColour, kWindowColour, "window text on a window"},
    {ColourRole::kButton, kWindowTextColour, kButtonColour, "window text on a button"},
    {ColourRole::kTextbox, kTextboxTextColour, kTextboxColour, "text box text on a text box"},
    {ColourRole::kSelection, kSelectionTextColour, kSelectionColour, "selection text on the selection"},
    {ColourRole::kEdges, kLight3dColour, kShadow3dColour, "3D light against 3D shadow"},
}};

constexpr bool PairsInRoleOrder() {
  for (std::size_t i = 0; i < kColourPairs.size(); ++i) {
    if (static_cast<std::size_t>(kColourPairs[i].role) != i) return false;
  }
  return true;
}
static_assert(PairsInRoleOrder(), "kColourPairs is indexed by ColourRole");

constexpr const ColourPair& PairOf(ColourRole role) { return kColourPairs[static_cast<int>(role)]; }

/// The low bytes of the role's two words in activeTheme now.
inline std::uint8_t ForeColour(ColourRole role) { return activeTheme.Byte(PairOf(role).fore); }
inline std::uint8_t BackColour(ColourRole role) { return activeTheme.Byte(PairOf(role).back); }

}  // namespace tarvo
