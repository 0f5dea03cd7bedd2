#include "tarvo/platform/sdl/sdl_cursor.h"

#include <array>
#include <string_view>

#include "tarvo/platform/screen/surface.h"

namespace tarvo {
namespace {

// '#' outline, 'o' fill, ' ' transparent.
// clang-format off
constexpr std::array<std::string_view, kArrowSize> kArrow{
    "#               ",
    "##              ",
    "#o#             ",
    "#oo#            ",
    "#ooo#           ",
    "#oooo#          ",
    "#ooooo#         ",
    "#oooooo#        ",
    "#ooooooo#       ",
    "#oooooooo#      ",
    "#ooooo#####     ",
    "#oo#oo#         ",
    "#o# #oo#        ",
    "##  #oo#        ",
    "#    #oo#       ",
    "      ##        ",
};
// clang-format on

constexpr std::uint32_t kOutline = 0xFF000000;
constexpr std::uint32_t kFill = 0xFFFFFFFF;

std::uint32_t ArrowPixel(int column, int row) {
  switch (kArrow[row][column]) {
    case '#': return kOutline;
    case 'o': return kFill;
    default: return 0;
  }
}

// Length of n screen pixels at the picture's scale, at least n.
int Scaled(int n, int pictureLength, int screenLength) {
  const int scaled = (n * pictureLength + screenLength - 1) / screenLength;
  return scaled < n ? n : scaled;
}

}  // namespace

CursorImage ArrowCursorImage(Size picture) {
  CursorImage image;
  image.width = Scaled(kArrowSize, picture.w, kScreenWidth);
  image.height = Scaled(kArrowSize, picture.h, kScreenHeight);
  image.argb.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const int row = y * kArrowSize / image.height;
    for (int x = 0; x < image.width; ++x) {
      image.argb[static_cast<std::size_t>(y) * image.width + x] = ArrowPixel(x * kArrowSize / image.width, row);
    }
  }
  return image;
}

HostCursor::~HostCursor() { Release(); }

void HostCursor::Release() {
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
  cursor_ = nullptr;
  builtFor_ = {};
  shown_ = -1;
}

void HostCursor::Apply(bool shown, Size picture) {
  // A hidden arrow waits to be made until it shows: making one costs the
  // X server round trips, which a program's start need not wait for.
  if (shown && !(picture == builtFor_)) {
    CursorImage image = ArrowCursorImage(picture);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.argb.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* made = surface != nullptr ? SDL_CreateColorCursor(surface, 0, 0) : nullptr;
    SDL_FreeSurface(surface);
    // Without a colour cursor the host's own arrow still serves.
    if (made != nullptr) {
      SDL_SetCursor(made);
      if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
      cursor_ = made;
    }
    builtFor_ = picture;
  }
  const int wanted = shown ? SDL_ENABLE : SDL_DISABLE;
  if (wanted != shown_) {
    SDL_ShowCursor(wanted);
    shown_ = wanted;
  }
}

}  // namespace tarvo
