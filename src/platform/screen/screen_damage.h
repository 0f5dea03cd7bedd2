#pragma once
/// @file
/// Where the screen has been drawn on since a backend last took it, so that
/// showing a frame touches only those parts: the screen as tiles of 16 x 16
/// pixels, each marked by any drawing that reaches into it. Marking costs a
/// few bit operations a drawing operation; what is taken comes as a few
/// rectangles that cover every marked tile and nothing else.
#include <array>
#include <cstdint>
#include <vector>

#include "tarvo/platform/screen/screen_size.h"

namespace tarvo {

/// Pixels x .. x + w - 1, y .. y + h - 1 of the screen.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ScreenArea&) const = default;
};

/// The marks of the screen's tiles (kept by Surface, taken by a backend).
class ScreenDamage {
 public:
  static constexpr int kTileSide = 16;
  static constexpr int kColumns = (kScreenWidth + kTileSide - 1) / kTileSide;
  static constexpr int kRows = (kScreenHeight + kTileSide - 1) / kTileSide;

  /// Marks the tiles of the pixels left..right, top..bottom, which lie on
  /// the screen, left <= right and top <= bottom.
  void Mark(int left, int top, int right, int bottom) {
    const std::uint64_t columns = ColumnBits(left / kTileSide, right / kTileSide);
    for (int row = top / kTileSide; row <= bottom / kTileSide; ++row) rows_[row] |= columns;
  }
  void MarkAll();
  /// The marked tiles as rectangles, clipped to the screen, top to bottom;
  /// afterwards nothing is marked.
  std::vector<ScreenArea> Take();

 private:
  static_assert(kColumns <= 64, "a row of tiles is one word");
  static std::uint64_t ColumnBits(int first, int last) { return (~std::uint64_t{0} >> (63 - (last - first))) << first; }
  std::array<std::uint64_t, kRows> rows_{};
};

}  // namespace tarvo
