/*
 * Draws a caption placed by alignment within the view's width, over whatever DrawFrame has painted
 * first.
 */
#include "tarvo/controls/label.h"

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultWidth = 100;
constexpr std::uint16_t kDefaultHeight = 12;

}  // namespace

Label::Label(std::int16_t x, std::int16_t y, std::string_view caption, Container* parent)
    : View(x, y, kDefaultWidth, kDefaultHeight, kFrameNone), caption(Clip(caption)) {
  transparent = 1;
  textColor = ForeColour(ColourRole::kWindow);
  backColor = BackColour(ColourRole::kWindow);
  SetParent(parent);
}

void Label::Draw() {
  if (HasFlag(kHidden)) return;
  DrawFrame(*this);
  if (!caption.empty()) {
    const ScreenPoint origin = GetOrigin();
    // For width 100, a caption 60 wide leaves 40: right alignment starts 40 pixels in, centre 20.
    // A caption 130 wide gives -30, so they start 30 and 15 pixels left of the view's origin.
    const int spare = width - TextWidth(caption);  // negative when too long
    int textX = origin.x;
    if (alignment == kAlignRight) textX += spare;
    if (alignment == kAlignCentre) textX += spare / 2;
    DrawText(caption, textX, origin.y, textColor);
  }
  View::Draw();
}

void Label::SetCaption(std::string_view text) {
  caption = Clip(text);
  SetFlag(kDirty);
}

}  // namespace tarvo
