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

}  // namespace

PixelPalette ArgbPalette() {
  PixelPalette argb{};
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const Rgb c = kEgaPalette[i];
    argb[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  return argb;
}

std::optional<std::pair<int, int>> ChangedRows(std::span<const std::uint8_t> before,
                                               std::span<const std::uint8_t> after) {
  const auto row = [](std::span<const std::uint8_t> picture, int y) {
    return picture.data() + static_cast<std::size_t>(y) * kScreenWidth;
  };
  int first = 0;
  while (first < kScreenHeight && std::memcmp(row(before, first), row(after, first), kScreenWidth) == 0) ++first;
  if (first == kScreenHeight) return std::nullopt;
  int last = kScreenHeight - 1;
  while (std::memcmp(row(before, last), row(after, last), kScreenWidth) == 0) --last;
  return std::pair{first, last};
}

PictureScaler::PictureScaler(Size picture, const PixelPalette& palette)
    : size_(picture),
      palette_(palette),
      sourceColumn_(SourceIndices(picture.w, kScreenWidth)),
      sourceRow_(SourceIndices(picture.h, kScreenHeight)) {}

std::pair<int, int> PictureScaler::OutputRows(int firstSource, int lastSource) const {
  const auto begin = std::lower_bound(sourceRow_.begin(), sourceRow_.end(), firstSource);
  const auto end = std::upper_bound(begin, sourceRow_.end(), lastSource);
  return {static_cast<int>(begin - sourceRow_.begin()), static_cast<int>(end - begin)};
}

void PictureScaler::Scale(std::span<const std::uint8_t> pixels, int firstRow, int rowCount, std::uint32_t* out,
                          int pitch) const {
  for (int i = 0; i < rowCount; ++i) {
    std::uint32_t* target = out + static_cast<std::size_t>(i) * pitch;
    const int source = sourceRow_[firstRow + i];
    // Consecutive output rows mostly show the same source row.
    if (i > 0 && sourceRow_[firstRow + i - 1] == source) {
      std::memcpy(target, target - pitch, static_cast<std::size_t>(size_.w) * sizeof *target);
      continue;
    }
    const std::uint8_t* line = pixels.data() + static_cast<std::size_t>(source) * kScreenWidth;
    for (int x = 0; x < size_.w; ++x) target[x] = palette_[line[sourceColumn_[x]] & 0x0F];
  }
}

}  // namespace tarvo
