#pragma once
// Choosing the object (theme element) to colour and its colour: the object
// button and picker, the 16 swatches with their marker, Alt+C, and the two
// text boxes that feed the preview.
#include <array>
#include <cstdint>
#include <string_view>

#include "tarvo/core/theme_codec.h"

namespace tarvo {

class View;

namespace editor {

inline constexpr int kObjectCount = 13;

// The editor's order of the objects, which is not the colour block's.
inline constexpr std::array<std::string_view, kObjectCount> ObjectNames = {
    "Desktop", "Desktop text", "Window",   "Window border", "Window title", "Window text",   "Button",
    "Textbox", "Textbox text", "3D light", "3D Shadow",     "Selection",    "Selection text"};

// The colour word of each object, by object index.
inline constexpr std::array<ThemeWord, kObjectCount> ObjectColourWord = {
    kDesktopColour,    kDesktopTextColour, kWindowColour,       kWindowBorderColour, kWindowTitleColour,
    kWindowTextColour, kButtonColour,      kTextboxColour,      kTextboxTextColour,  kLight3dColour,
    kShadow3dColour,   kSelectionColour,   kSelectionTextColour};

// A colour word as the signed number the colour index holds, so that a word
// from a file above 32767 counts as below 0.
inline std::int16_t SignedColour(std::uint16_t word) { return static_cast<std::int16_t>(word); }

// Gives the current object the colour (below 0 wraps to 15, above 15 to 0)
// and moves the marker there, repainting only the two swatches involved.
// With markModified the theme becomes modified and the preview follows.
void SelectColour(int colour, bool markModified);
// The preview shows the working colours and the two boxes' texts.
void RefreshPreview();

// Handlers of the main window's views.
void OnSwatchClick(View& sender);
void NextColour(View& sender);
void DrawSwatchMarker(View& sender);
void ChooseObject(View& sender);
void OnThemeTextChanged(View& sender);

}  // namespace editor
}  // namespace tarvo
