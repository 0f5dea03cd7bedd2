/*
 * Keeps the current object, its colour word, the marked swatch and the preview in step. Clicks,
 * the next-colour command and the object picker all go through SelectColour, which updates the
 * shared state and flags swatches for repainting; DrawSwatchMarker then reads that state to place
 * the ring.
 */
#include "editor/colour_selection.h"

#include "editor/editor_state.h"
#include "editor/object_picker.h"
#include "editor/theme_preview.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/screen.h"

namespace tarvo::editor {

namespace {

constexpr int kLastColour = kSwatchCount - 1;

// Fixed palette colours, not theme ones: the ring shows on every swatch
// but the two whose fill it shares.
constexpr int kOuterRingColour = kDarkGrey;
constexpr int kInnerRingColour = kWhite;
constexpr int kOuterRingInset = 4;
constexpr int kInnerRingInset = 5;

PlainBox* SwatchOf(int colour) {
  if (colour < 0 || colour > kLastColour) return nullptr;
  return views.swatches[static_cast<std::size_t>(colour)];
}

// Accepts the null SwatchOf gives for an index outside 0 to 15, so callers need no range check.
void MarkDirty(PlainBox* swatch) {
  if (swatch != nullptr) swatch->SetFlag(kDirty);
}

// Follows objectIndex, so that must be set before the word is read or written.
std::uint16_t& CurrentObjectWord() { return state.workingColours[ObjectColourWord[state.objectIndex]]; }

}  // namespace

// Out-of-range colours go to the opposite end, not modulo 16: 16 and 20 both become 0. The old
// swatch is flagged before the index changes, or its ring would stay on the screen.
void SelectColour(int colour, bool markModified) {
  if (colour < 0) colour = kLastColour;
  if (colour > kLastColour) colour = 0;
  MarkDirty(SwatchOf(state.colourIndex));
  MarkDirty(SwatchOf(colour));
  state.colourIndex = static_cast<std::int16_t>(colour);
  CurrentObjectWord() = static_cast<std::uint16_t>(colour);
  if (!markModified) return;
  state.modified = true;
  RefreshPreview();
}

void RefreshPreview() { views.preview->SetTheme(&state.workingColours, views.nameBox->text, views.authorBox->text); }

// Relies on each swatch's fill colour being its own index in views.swatches.
void OnSwatchClick(View& sender) { SelectColour(sender.backColor, true); }

void NextColour(View& /*sender*/) { SelectColour(state.colourIndex + 1, true); }

void DrawSwatchMarker(View& sender) {
  if (&sender != SwatchOf(state.colourIndex)) return;
  const ScreenPoint origin = sender.GetOrigin();
  const int x2 = origin.x + sender.width;
  const int y2 = origin.y + sender.height;
  Surface& screen = Screen();
  screen.SetColor(kOuterRingColour);
  screen.Rectangle(origin.x + kOuterRingInset, origin.y + kOuterRingInset, x2 - kOuterRingInset, y2 - kOuterRingInset);
  screen.SetColor(kInnerRingColour);
  screen.Rectangle(origin.x + kInnerRingInset, origin.y + kInnerRingInset, x2 - kInnerRingInset, y2 - kInnerRingInset);
}

void ChooseObject(View& /*sender*/) {
  state.objectIndex = PickObject(state.objectIndex);
  // A word of 65535 reads as -1 here and so selects colour 15.
  SelectColour(SignedColour(CurrentObjectWord()), false);
  views.objectButton->SetCaption(ObjectNames[state.objectIndex]);
}

void OnThemeTextChanged(View& /*sender*/) {
  state.modified = true;
  RefreshPreview();
}

}  // namespace tarvo::editor
