#include "tarvo/controls/group_box.h"

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultSize = 100;
constexpr int kCaptionIndent = 7;  // into the etched top edge
constexpr int kCaptionRise = 3;    // the caption straddles the top edge
constexpr int kCaptionDepth = 4;   // blanked rows below the top edge
constexpr int kCaptionPadding = 2;

}  // namespace

GroupBox::GroupBox(std::int16_t x, std::int16_t y, Container* parent)
    : Container(x, y, kDefaultSize, kDefaultSize, kFrameEtched, parent) {
  textColor = ForeColour(ColourRole::kWindow);
  backColor = BackColour(ColourRole::kWindow);
}

void GroupBox::Draw() {
  if (HasFlag(kHidden)) return;
  DrawFrame(*this);
  if (!caption.empty()) {
    const ScreenPoint origin = GetOrigin();
    const int left = origin.x + (frameStyle == kFrameEtched ? kCaptionIndent : 0);
    const int top = origin.y - kCaptionRise;
    // Blank the frame lines behind the text.
    Surface& screen = Screen();
    screen.SetFillStyle(kSolidPattern, backColor);
    screen.Bar(left, top, left + TextWidth(caption) + kCaptionPadding, origin.y + kCaptionDepth);
    DrawText(caption, left + kCaptionPadding, top, textColor);
  }
  DrawChildren();
  // Not Container::Draw: that would run onPaint before the caption and children.
  View::Draw();  // NOLINT(bugprone-parent-virtual-call)
}

void GroupBox::SetCaption(std::string_view text) {
  caption = Clip(text, kGroupCaptionCapacity);
  SetFlag(kDirty);
}

}  // namespace tarvo
