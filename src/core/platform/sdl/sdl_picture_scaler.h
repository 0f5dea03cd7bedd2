#pragma once
// Scales the 640 x 350 palette picture to the size of its letterbox on the
// CPU, by the same nearest-neighbour rule the mouse mapping uses. The
// renderer then copies it 1:1, so every renderer shows the same sharp
// picture and the pixel under the host pointer is exactly the one the
// driver reports.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/platform/sdl/sdl_window_geometry.h"

namespace tarvo {

// The first and last rows in which two 640 x 350 pictures differ.
std::optional<std::pair<int, int>> ChangedRows(std::span<const std::uint8_t> before,
                                               std::span<const std::uint8_t> after);

class PictureScaler {
 public:
  explicit PictureScaler(Size picture);
  Size size() const { return size_; }

  // The output rows that show source rows first..last, as first and count.
  std::pair<int, int> OutputRows(int firstSource, int lastSource) const;

  // Writes rowCount output rows from firstRow on, in ARGB, to out, whose
  // rows are pitch pixels apart.
  void Scale(std::span<const std::uint8_t> pixels, int firstRow, int rowCount, std::uint32_t* out,
             int pitch) const;

 private:
  Size size_;
  std::vector<int> sourceColumn_;  // for each output column
  std::vector<int> sourceRow_;     // for each output row, never decreasing
};

}  // namespace tarvo
