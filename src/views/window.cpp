#include "tarvo/views/window.h"

#include <algorithm>

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultWidth = 320;
constexpr std::uint16_t kDefaultHeight = 175;

// How many windows run modally now. Only the outermost, the program's own
// window, takes the host's close request: a dialog would not know the key
// and swallow it, so the request waits until every dialog has ended.
int modalDepth = 0;

struct ModalLevel {
  ModalLevel() { ++modalDepth; }
  ~ModalLevel() { --modalDepth; }
  ModalLevel(const ModalLevel&) = delete;
  ModalLevel& operator=(const ModalLevel&) = delete;
  bool Outermost() const { return modalDepth == 1; }
};

}  // namespace

Window::Window(std::int16_t x, std::int16_t y, Container* parent)
    : Container(x, y, kDefaultWidth, kDefaultHeight, kFrameWindow, parent) {
  textColor = ForeColour(ColourRole::kWindow);
  backColor = BackColour(ColourRole::kWindow);
}

Window::~Window() = default;

void Window::HandleInput() { OfferInputToChildren(&closed); }

void Window::Draw() {
  if (HasFlag(kHidden)) return;
  if (keepBackground != 0 && savedImage.empty()) CaptureBackground();
  Container::Draw();
}

void Window::CaptureBackground() {
  const ScreenPoint origin = GetOrigin();
  // Only the on-screen part of the window is saved.
  const int x1 = std::max<int>(origin.x, 0);
  const int y1 = std::max<int>(origin.y, 0);
  const int x2 = std::min(origin.x + width, kScreenWidth - 1);
  const int y2 = std::min(origin.y + height, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  // ImageSize is 0 for areas of 64 KB and more: those are not saved.
  const std::uint16_t size = Surface::ImageSize(x1, y1, x2, y2);
  if (size == 0) return;
  savedImage.resize(size);
  Screen().GetImage(x1, y1, x2, y2, savedImage);
  savedSize = size;
  savedCorner_ = {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)};
}

void Window::RestoreBackground() {
  if (savedImage.empty()) return;
  mouse.Hide();
  Screen().PutImage(savedCorner_.x, savedCorner_.y, savedImage, kReplacePixels);
  mouse.Show();
  savedImage = {};
  savedSize = 0;
}

void Window::Execute() {
  const ModalLevel level;
  closed = 0;
  FireHandler(onOpen, *this);
  mouse.Hide();
  Draw();
  mouse.Show();
  while (closed == 0 && HasChildren()) {
    currentKey = level.Outermost() ? TakeCloseRequest() : KeyString();
    if (currentKey.empty()) currentKey = ReadKey();
    HandleInput();
    Refresh();
  }
  FireHandler(onClose, *this);
  RestoreBackground();
}

Container& Window::ToolBar() {
  if (bar != nullptr) {
    bar->ClearFlag(kHidden);
  } else {
    bar = new Container(kBar, this);  // owned by this window from here on
  }
  flags = static_cast<std::uint8_t>(flags | 1u << kDirty);
  return *bar;
}

}  // namespace tarvo
