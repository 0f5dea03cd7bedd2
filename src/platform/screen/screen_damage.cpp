#include "tarvo/platform/screen/screen_damage.h"

#include <algorithm>
#include <bit>

namespace tarvo {

void ScreenDamage::MarkAll() { rows_.fill(ColumnBits(0, kColumns - 1)); }

std::vector<ScreenArea> ScreenDamage::Take() {
  // Runs of marked tiles in each row; a run that continues one of the row
  // above with the same columns makes that rectangle taller.
  struct Open {
    int first, last;   // tile columns
    std::size_t area;  // its index in the result
  };
  std::vector<ScreenArea> areas;
  std::vector<Open> above;
  std::vector<Open> here;
  for (int row = 0; row < kRows; ++row) {
    here.clear();
    std::uint64_t bits = rows_[row];
    while (bits != 0) {
      const int first = std::countr_zero(bits);
      const int length = std::countr_one(bits >> first);
      const int last = first + length - 1;
      bits &= ~ColumnBits(first, last);
      const auto same = std::find_if(above.begin(), above.end(),
                                     [&](const Open& open) { return open.first == first && open.last == last; });
      if (same != above.end()) {
        areas[same->area].h += kTileSide;
        here.push_back(*same);
      } else {
        here.push_back({first, last, areas.size()});
        areas.push_back({first * kTileSide, row * kTileSide, length * kTileSide, kTileSide});
      }
    }
    std::swap(above, here);
  }
  for (ScreenArea& area : areas) {
    area.w = std::min(area.w, kScreenWidth - area.x);
    area.h = std::min(area.h, kScreenHeight - area.y);
  }
  rows_.fill(0);
  return areas;
}

}  // namespace tarvo
