#include "tarvo/platform/screen/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/images/image_planes.h"
#include "tarvo/platform/screen/font8x8.h"

namespace tarvo {
namespace {

constexpr std::uint8_t kColourMask = 15;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// Row fills use 32-byte stores on processors that have them, chosen as
// the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TARVO_WIDE_STORES __attribute__((target_clones("avx2", "default")))
#else
#define TARVO_WIDE_STORES
#endif

// Wide enough for the products of two differences of ints.
__extension__ using WideInt = __int128;

// The minor-axis offset at step `step` of `major` steps for a line that
// moves `minor` on that axis: step * minor / major rounded to the nearest
// pixel, which keeps both end points exact.
std::int64_t MinorOffset(std::int64_t step, std::int64_t minor, std::int64_t major) {
  const WideInt magnitude =
      (2 * static_cast<WideInt>(step) * std::abs(minor) + major) / (2 * static_cast<WideInt>(major));
  return minor < 0 ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

struct Span64 {
  std::int64_t first;
  std::int64_t last;
};

// The part of [first, last] that lies on an axis of `size` pixels; empty
// when first > last.
Span64 ClipToAxis(std::int64_t first, std::int64_t last, int size) {
  return {std::max<std::int64_t>(first, 0), std::min<std::int64_t>(last, size - 1)};
}

// One store's worth of pixels of the fill colour, kept in a register. It
// never crosses a call, whose way of passing it depends on the processor.
using FillPattern = std::uint8_t __attribute__((vector_size(32)));
constexpr std::size_t kPatternBytes = sizeof(FillPattern);

// Rows of at least kPatternBytes pixels: the first and the last
// kPatternBytes of each with unaligned stores, all between with aligned
// ones, so that no store straddles two cache lines; two stores to a turn
// of the loop, which with one runs at half the speed on some processors.
void FillWideRows(std::uint8_t* first, std::size_t width, std::size_t rows, std::uint8_t colour) {
  const FillPattern pattern = FillPattern{} + colour;
  for (; rows > 0; --rows, first += kScreenWidth) {
    std::uint8_t* const end = first + width;
    std::memcpy(first, &pattern, kPatternBytes);
    std::uint8_t* at = first + (kPatternBytes - reinterpret_cast<std::uintptr_t>(first) % kPatternBytes);
    for (; end - at > static_cast<std::ptrdiff_t>(2 * kPatternBytes); at += 2 * kPatternBytes) {
      std::memcpy(at, &pattern, kPatternBytes);
      std::memcpy(at + kPatternBytes, &pattern, kPatternBytes);
    }
    if (end - at > static_cast<std::ptrdiff_t>(kPatternBytes)) std::memcpy(at, &pattern, kPatternBytes);
    std::memcpy(end - kPatternBytes, &pattern, kPatternBytes);
  }
}

// Rows of N to 2N - 1 pixels: one store of N pixels from each end.
template <std::size_t N>
void FillNarrowRows(std::uint8_t* first, std::size_t width, std::size_t rows, std::uint8_t colour) {
  const FillPattern pattern = FillPattern{} + colour;
  for (; rows > 0; --rows, first += kScreenWidth) {
    std::memcpy(first, &pattern, N);
    std::memcpy(first + width - N, &pattern, N);
  }
}

void FillColumn(std::uint8_t* first, std::size_t rows, std::uint8_t colour) {
  for (; rows > 0; --rows, first += kScreenWidth) *first = colour;
}

// Rows narrower than the screen, which do not lie back to back. A memset
// per row would start a string store on each one, which costs more than a
// short row (let alone a column's single pixel) takes to write, so each
// row gets plain stores of the widest size it holds.
TARVO_WIDE_STORES void FillRows(std::uint8_t* first, std::size_t width, std::size_t rows, std::uint8_t colour) {
  if (width >= kPatternBytes) {
    FillWideRows(first, width, rows, colour);
  } else if (width >= 16) {
    FillNarrowRows<16>(first, width, rows, colour);
  } else if (width >= 8) {
    FillNarrowRows<8>(first, width, rows, colour);
  } else if (width >= 4) {
    FillNarrowRows<4>(first, width, rows, colour);
  } else if (width >= 2) {
    FillNarrowRows<2>(first, width, rows, colour);
  } else {
    FillColumn(first, rows, colour);
  }
}

}  // namespace

Surface::Surface() = default;

void Surface::SetColor(int colour) { colour_ = static_cast<std::uint8_t>(colour & kColourMask); }

// Only solid fills exist; the pattern is accepted for the callers' sake.
void Surface::SetFillStyle(int /*pattern*/, int colour) {
  fillColour_ = static_cast<std::uint8_t>(colour & kColourMask);
}

// Text is always placed by the top-left corner of its first cell, the only
// justification the toolkit sets.
void Surface::SetTextJustify(int /*horizontal*/, int /*vertical*/) {}

void Surface::Bar(int x1, int y1, int x2, int y2) {
  ++revision_;
  Fill(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), fillColour_);
}

void Surface::Rectangle(int x1, int y1, int x2, int y2) {
  ++revision_;
  const auto [left, right] = std::minmax(x1, x2);
  const auto [top, bottom] = std::minmax(y1, y2);
  Fill(left, top, right, top, colour_);
  Fill(left, bottom, right, bottom, colour_);
  Fill(left, top, left, bottom, colour_);
  Fill(right, top, right, bottom, colour_);
}

void Surface::Line(int x1, int y1, int x2, int y2) {
  ++revision_;
  if (x1 == x2 || y1 == y2) {
    Fill(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour_);
  } else {
    SlantedLine(x1, y1, x2, y2);
  }
}

void Surface::PutPixel(int x, int y, int colour) {
  ++revision_;
  Plot(x, y, static_cast<std::uint8_t>(colour & kColourMask));
}

void Surface::OutTextXY(int x, int y, std::string_view text) {
  ++revision_;
  if (y >= kScreenHeight || y <= -8) return;
  // The cells the text covers on the screen; glyphs cut by its edge mark
  // their own pixels.
  const Span64 cells = ClipToAxis(x, std::int64_t{x} + 8 * static_cast<std::int64_t>(text.size()) - 1, kScreenWidth);
  const Span64 lines = ClipToAxis(y, y + 7, kScreenHeight);
  if (cells.first <= cells.last) {
    damage_.Mark(static_cast<int>(cells.first), static_cast<int>(lines.first), static_cast<int>(cells.last),
                 static_cast<int>(lines.last));
  }
  const auto& font = Font8x8();
  std::int64_t cellX = x;
  for (const char c : text) {
    if (cellX >= kScreenWidth) break;
    if (cellX > -8) DrawGlyph(cellX, y, font[static_cast<std::uint8_t>(c)]);
    cellX += 8;
  }
}

std::uint16_t Surface::ImageSize(int x1, int y1, int x2, int y2) {
  const std::int64_t width = std::abs(std::int64_t{x2} - x1) + 1;
  const std::int64_t height = std::abs(std::int64_t{y2} - y1) + 1;
  // A side the header cannot hold counts as too large as well.
  if (width > kMaxImageSide || height > kMaxImageSide) return 0;
  const std::size_t bytes = ImageBufferBytes(static_cast<int>(width), static_cast<int>(height));
  return bytes >= 65536 ? 0 : static_cast<std::uint16_t>(bytes);
}

void Surface::GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> buffer) const {
  const auto [left, right] = std::minmax(x1, x2);
  const auto [top, bottom] = std::minmax(y1, y2);
  const std::int64_t width = std::int64_t{right} - left + 1;
  const std::int64_t height = std::int64_t{bottom} - top + 1;
  if (width > kMaxImageSide || height > kMaxImageSide) return;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  if (buffer.size() < ImageBufferBytes(w, h)) return;

  WriteImageHeader({w, h}, buffer);
  const std::size_t rowBytes = ImageRowBytes(w);
  const Span64 columns = ClipToAxis(left, right, kScreenWidth);
  const bool wholeRows = columns.first == left && columns.last == right;
  // Off-screen pixels read as 0: only the on-screen part of this row is
  // ever overwritten.
  std::vector<std::uint8_t> partialRow(wholeRows ? 0 : w, 0);
  for (int r = 0; r < h; ++r) {
    const std::int64_t y = std::int64_t{top} + r;
    const auto planes = buffer.subspan(kImageHeaderBytes + r * rowBytes, rowBytes);
    const bool rowOnScreen = y >= 0 && y < kScreenHeight && columns.first <= columns.last;
    if (!rowOnScreen) {
      std::fill(planes.begin(), planes.end(), 0);
    } else if (wholeRows) {
      PackImageRow(std::span(pixels_).subspan(y * kScreenWidth + left, w), planes);
    } else {
      const auto source = pixels_.begin() + y * kScreenWidth;
      std::copy(source + columns.first, source + columns.last + 1, partialRow.begin() + (columns.first - left));
      PackImageRow(partialRow, planes);
    }
  }
  const auto trailer = buffer.subspan(kImageHeaderBytes + h * rowBytes, kImageTrailerBytes);
  std::fill(trailer.begin(), trailer.end(), 0);
}

// Every mode copies: the toolkit puts images back only by replacing pixels.
void Surface::PutImage(int x, int y, std::span<const std::uint8_t> buffer, int /*mode*/) {
  ++revision_;
  const auto header = ReadImageHeader(buffer);
  if (!header) return;
  const Span64 columns = ClipToAxis(x, std::int64_t{x} + header->width - 1, kScreenWidth);
  const Span64 rows = ClipToAxis(y, std::int64_t{y} + header->height - 1, kScreenHeight);
  if (columns.first > columns.last || rows.first > rows.last) return;
  damage_.Mark(static_cast<int>(columns.first), static_cast<int>(rows.first), static_cast<int>(columns.last),
               static_cast<int>(rows.last));

  const std::size_t rowBytes = ImageRowBytes(header->width);
  const bool wholeRows = columns.first == x && columns.last == std::int64_t{x} + header->width - 1;
  std::vector<std::uint8_t> partialRow(wholeRows ? 0 : header->width);
  for (std::int64_t screenY = rows.first; screenY <= rows.last; ++screenY) {
    const auto planes = buffer.subspan(kImageHeaderBytes + (screenY - y) * rowBytes, rowBytes);
    const auto target = std::span(pixels_).subspan(screenY * kScreenWidth);
    if (wholeRows) {
      UnpackImageRow(planes, target.subspan(x, header->width));
    } else {
      UnpackImageRow(planes, partialRow);
      const auto visible = partialRow.begin() + (columns.first - x);
      std::copy(visible, visible + (columns.last - columns.first + 1), target.begin() + columns.first);
    }
  }
}

std::uint8_t Surface::Pixel(int x, int y) const {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return pixels_[y * kScreenWidth + x];
}

void Surface::Clear() {
  ++revision_;
  damage_.MarkAll();
  pixels_.fill(0);
}

void Surface::Plot(std::int64_t x, std::int64_t y, std::uint8_t colour) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  damage_.Mark(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y));
  pixels_[y * kScreenWidth + x] = colour;
}

void Surface::Fill(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const Span64 columns = ClipToAxis(x1, x2, kScreenWidth);
  const Span64 rows = ClipToAxis(y1, y2, kScreenHeight);
  if (columns.first > columns.last || rows.first > rows.last) return;
  const std::size_t width = columns.last - columns.first + 1;
  const std::size_t height = rows.last - rows.first + 1;
  damage_.Mark(static_cast<int>(columns.first), static_cast<int>(rows.first), static_cast<int>(columns.last),
               static_cast<int>(rows.last));
  std::uint8_t* first = pixels_.data() + rows.first * kScreenWidth + columns.first;
  if (width == kScreenWidth) {
    // Full-width rows lie back to back.
    std::memset(first, colour, width * height);
  } else {
    FillRows(first, width, height, colour);
  }
}

// Steps along the longer axis, one pixel per step, from the end with the
// smaller coordinate so that a line and its reverse set the same pixels.
// Only the steps that land on the screen are visited, so even lines between
// far-off points cost at most one screen width.
void Surface::SlantedLine(int x1, int y1, int x2, int y2) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const bool alongX = std::abs(dx) >= std::abs(dy);
  std::int64_t major = alongX ? x1 : y1;
  std::int64_t minor = alongX ? y1 : x1;
  std::int64_t majorSteps = alongX ? dx : dy;
  std::int64_t minorSteps = alongX ? dy : dx;
  if (majorSteps < 0) {
    major += majorSteps;
    minor += minorSteps;
    majorSteps = -majorSteps;
    minorSteps = -minorSteps;
  }
  const Span64 visible = ClipToAxis(major, major + majorSteps, alongX ? kScreenWidth : kScreenHeight);
  for (std::int64_t at = visible.first; at <= visible.last; ++at) {
    const std::int64_t across = minor + MinorOffset(at - major, minorSteps, majorSteps);
    if (alongX) {
      Plot(at, across, colour_);
    } else {
      Plot(across, at, colour_);
    }
  }
}

void Surface::DrawGlyph(std::int64_t x, int y, const std::array<std::uint8_t, 8>& glyph) {
  const bool wholeCell = x >= 0 && x + 8 <= kScreenWidth;
  const std::uint64_t ink = kEveryByte * colour_;
  for (int r = 0; r < 8; ++r) {
    const int screenY = y + r;
    if (glyph[r] == 0 || screenY < 0 || screenY >= kScreenHeight) continue;
    if (wholeCell) {
      // One 8-pixel row at a time: keep the background where the glyph
      // row has no ink.
      std::uint8_t* cell = pixels_.data() + screenY * kScreenWidth + x;
      const std::uint64_t mask = SpreadBits(glyph[r]) * 0xFF;
      StorePixels8(cell, (LoadPixels8(cell) & ~mask) | (ink & mask));
    } else {
      for (int c = 0; c < 8; ++c) {
        if (glyph[r] & (0x80 >> c)) Plot(x + c, screenY, colour_);
      }
    }
  }
}

}  // namespace tarvo
