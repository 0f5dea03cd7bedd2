/*
 * Draws a bordered box in the text box colours. Draw paints the frame first, so that whatever
 * View::Draw adds afterwards lands on top of it.
 */
#include "tarvo/controls/plain_box.h"

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultSize = 100;

}  // namespace

PlainBox::PlainBox(std::int16_t x, std::int16_t y, Container* parent)
    : View(x, y, kDefaultSize, kDefaultSize, kFrameSunken) {
  textColor = ForeColour(ColourRole::kTextbox);
  backColor = BackColour(ColourRole::kTextbox);
  SetParent(parent);
}

void PlainBox::Draw() {
  if (HasFlag(kHidden)) return;
  DrawFrame(*this);
  View::Draw();
}

}  // namespace tarvo
