/*
 * Draws a framed icon read from a file, or a red square when that file gives no usable picture.
 * Draw first sizes the view to its frame, then tries PaintIcon and turns to PaintFallback if that
 * returns false. An empty name skips both and leaves the bare frame.
 */
#include "tarvo/controls/image_view.h"

#include "tarvo/core/application.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr int kIconSpan = 31;  // the icon covers 32 pixels: 0..31
constexpr int kFallbackTextInsetX = 5;
constexpr int kFallbackTextInsetY = 6;
constexpr std::string_view kFallbackText = "IMG\rERR";

}  // namespace

ImageView::ImageView(std::int16_t x, std::int16_t y, std::string_view iconName, Container* parent)
    : View(x, y, 0, 0, kFrameRaised), iconName(Clip(iconName, kIconNameCapacity)) {
  backColor = kWhite;
  // The base was built 0 by 0; this gives the view its real size before the first Draw.
  FitToFrame();
  SetParent(parent);
}

void ImageView::FitToFrame() {
  // With a border of 2 this gives 35: border at offsets 0 and 1, icon at 2 to 33, border again at
  // 34 and 35.
  const auto span = static_cast<std::uint16_t>(2 * BorderWidth(*this) + kIconSpan);
  width = span;
  height = span;
}

void ImageView::SetIcon(std::string_view name) {
  if (name == iconName) return;
  iconName = Clip(name, kIconNameCapacity);
  SetFlag(kDirty);
}

void ImageView::Draw() {
  if (HasFlag(kHidden)) return;
  FitToFrame();
  DrawFrame(*this);
  if (!iconName.empty()) {
    const ScreenPoint origin = GetOrigin();
    const int border = BorderWidth(*this);
    const int left = origin.x + border;
    const int top = origin.y + border;
    if (!PaintIcon(left, top)) PaintFallback(left, top);
  }
  View::Draw();
}

bool ImageView::PaintIcon(int left, int top) {
  // The view would also give up for want of memory for one buffer; a
  // 518-byte allocation never fails that way here.
  const std::span<const std::uint8_t> icon =
      file_.Read(IconPath(iconName), Surface::ImageSize(0, 0, kIconSpan, kIconSpan));
  // The right length does not prove the header, so the bytes are checked before PutImage gets
  // them.
  if (!HoldsIconPicture(icon)) return false;
  Screen().PutImage(left, top, icon, kReplacePixels);
  return true;
}

void ImageView::PaintFallback(int left, int top) const {
  Surface& screen = Screen();
  screen.SetFillStyle(kSolidPattern, kRed);
  screen.Bar(left, top, left + kIconSpan, top + kIconSpan);
  DrawText(kFallbackText, left + kFallbackTextInsetX, top + kFallbackTextInsetY, kWhite);
}

}  // namespace tarvo
