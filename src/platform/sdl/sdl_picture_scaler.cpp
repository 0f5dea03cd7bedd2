/*
 * Finds which part of a palette picture changed and scales any part of it to 32-bit pixels at
 * window size. The constructor tabulates the source column of each output column and the source
 * row of each output row; OutputRows and OutputArea search these tables to get from screen to
 * picture, and ScaleArea reads them to get from picture to screen. An area from ChangedArea can go
 * through OutputArea to become the rectangle that ScaleArea takes.
 */
#include "tarvo/platform/sdl/sdl_picture_scaler.h"

#include <algorithm>
#include <cstring>

#include "tarvo/platform/screen/palette.h"
#include "tarvo/platform/screen/surface.h"

namespace tarvo {
namespace {

std::vector<int> SourceIndices(int outputLength, int sourceLength) {
  std::vector<int> indices(static_cast<std::size_t>(outputLength));
  for (int p = 0; p < outputLength; ++p) indices[p] = SourceIndex(p, 0, outputLength, sourceLength);
  return indices;
}

// The output positions, as first and count, whose source lies in first..last.
std::pair<int, int> OutputSpan(const std::vector<int>& sources, int firstSource, int lastSource) {
  // Both binary searches rely on sources never decreasing. With sources 0,0,1,1,2,2, asking for
  // 1..2 gives first 2 and count 4; a source that a shrunken picture skips gives count 0.
  const auto begin = std::lower_bound(sources.begin(), sources.end(), firstSource);
  const auto end = std::upper_bound(begin, sources.end(), lastSource);
  return {static_cast<int>(begin - sources.begin()), static_cast<int>(end - begin)};
}

}  // namespace

PixelPalette ArgbPalette() {
  PixelPalette argb{};
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const Rgb c = kEgaPalette[i];
    argb[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  return argb;
}

std::optional<ScreenArea> ChangedArea(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                                      const ScreenArea& within) {
  const auto differs = [&](int y, int x, int count) {
    const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + x;
    return std::memcmp(before.data() + at, after.data() + at, static_cast<std::size_t>(count)) != 0;
  };
  int top = within.y;
  const int end = within.y + within.h;
  while (top < end && !differs(top, within.x, within.w)) ++top;
  if (top == end) return std::nullopt;
  // Row top is known to differ, so the upward search stops there at the latest and needs no bound.
  int bottom = end - 1;
  while (!differs(bottom, within.x, within.w)) --bottom;
  // The columns: the leftmost and rightmost that differ in any of those rows.
  int left = within.x + within.w;
  // Both limits start just outside the area, and each row is searched only beyond the columns
  // found so far: after 100 and 200, only columns left of 100 and right of 200 are compared.
  int right = within.x - 1;
  for (int y = top; y <= bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = within.x; x < left; ++x) {
      if (before[row + x] != after[row + x]) {
        left = x;
        break;
      }
    }
    for (int x = within.x + within.w - 1; x > right; --x) {
      if (before[row + x] != after[row + x]) {
        right = x;
        break;
      }
    }
  }
  return ScreenArea{left, top, right - left + 1, bottom - top + 1};
}

PictureScaler::PictureScaler(Size picture, const PixelPalette& palette)
    : size_(picture),
      palette_(palette),
      sourceColumn_(SourceIndices(picture.w, kScreenWidth)),
      sourceRow_(SourceIndices(picture.h, kScreenHeight)),
      widthFactor_(picture.w % kScreenWidth == 0 ? picture.w / kScreenWidth : 0) {}

template <int Factor>
void PictureScaler::ScaleRow(const std::uint8_t* source, int count, std::uint32_t* target) const {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t value = palette_[source[i] & 0x0F];
    for (int k = 0; k < Factor; ++k) target[i * Factor + k] = value;
  }
}

std::pair<int, int> PictureScaler::OutputRows(int firstSource, int lastSource) const {
  return OutputSpan(sourceRow_, firstSource, lastSource);
}

Rect PictureScaler::OutputArea(const ScreenArea& area) const {
  const auto [x, w] = OutputSpan(sourceColumn_, area.x, area.x + area.w - 1);
  const auto [y, h] = OutputSpan(sourceRow_, area.y, area.y + area.h - 1);
  return {x, y, w, h};
}

void PictureScaler::Scale(std::span<const std::uint8_t> pixels, int firstRow, int rowCount, std::uint32_t* out,
                          int pitch) const {
  ScaleArea(pixels, {0, firstRow, size_.w, rowCount}, out, pitch);
}

void PictureScaler::ScaleArea(std::span<const std::uint8_t> pixels, const Rect& area, std::uint32_t* out,
                              int pitch) const {
  // An empty area may begin at the table's end, where columns[0] must not be read.
  if (area.w <= 0) return;
  const int* columns = sourceColumn_.data() + area.x;
  // Whole runs of output columns a source column each, when the area
  // starts and ends on their borders.
  const bool wholeRuns = widthFactor_ > 0 && area.x % widthFactor_ == 0 && area.w % widthFactor_ == 0;
  // ScaleRow draws each source pixel Factor times, so an area must not begin or end inside a run:
  // at factor 2, x 4 with width 6 draws 3 source pixels, while x 3 takes the per-column loop.
  const int runWidth = wholeRuns ? widthFactor_ : 0;
  for (int i = 0; i < area.h; ++i) {
    std::uint32_t* target = out + static_cast<std::size_t>(i) * pitch;
    const int source = sourceRow_[area.y + i];
    // Consecutive output rows mostly show the same source row.
    if (i > 0 && sourceRow_[area.y + i - 1] == source) {
      // Copies the output row just written, so rows must be filled top down and out must be
      // readable. Only area.w pixels are copied, which leaves those beside the area untouched.
      std::memcpy(target, target - pitch, static_cast<std::size_t>(area.w) * sizeof *target);
      continue;
    }
    const std::uint8_t* line = pixels.data() + static_cast<std::size_t>(source) * kScreenWidth;
    switch (runWidth) {
      case 1: ScaleRow<1>(line + columns[0], area.w, target); break;
      case 2: ScaleRow<2>(line + columns[0], area.w / 2, target); break;
      case 3: ScaleRow<3>(line + columns[0], area.w / 3, target); break;
      case 4: ScaleRow<4>(line + columns[0], area.w / 4, target); break;
      // Also serves whole factors above 4.
      default:
        for (int x = 0; x < area.w; ++x) target[x] = palette_[line[columns[x]] & 0x0F];
        break;
    }
  }
}

}  // namespace tarvo
