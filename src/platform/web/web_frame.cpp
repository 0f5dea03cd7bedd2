#include "tarvo/platform/web/web_frame.h"

#include <array>
#include <cstring>

#include "tarvo/platform/screen/palette.h"

namespace tarvo {
namespace {

constexpr std::uint8_t kOpaque = 0xFF;

// The canvas pixel of each colour, its bytes in memory as red, green,
// blue, alpha.
std::array<std::uint32_t, 16> CanvasColours() {
  std::array<std::uint32_t, 16> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::array<std::uint8_t, 4> bytes{kEgaPalette[i].r, kEgaPalette[i].g, kEgaPalette[i].b, kOpaque};
    std::memcpy(&table[i], bytes.data(), bytes.size());
  }
  return table;
}

const std::array<std::uint32_t, 16> kCanvasColours = CanvasColours();

}  // namespace

PageFrame::PageFrame() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kCanvasColours[0]) {}

const std::vector<ScreenArea>& PageFrame::Update(std::span<const std::uint8_t> pixels, std::vector<ScreenArea> areas) {
  areas_ = std::move(areas);
  for (const ScreenArea& area : areas_) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth + area.x;
      const std::uint8_t* from = pixels.data() + row;
      std::uint32_t* to = pixels_.data() + row;
      // The surface keeps palette numbers; the mask keeps the look-up in
      // the table whatever a pixel holds.
      for (int x = 0; x < area.w; ++x) to[x] = kCanvasColours[from[x] & 0x0F];
    }
  }
  return areas_;
}

const std::vector<ScreenArea>& PageFrame::UpdateAll(std::span<const std::uint8_t> pixels) {
  return Update(pixels, {{0, 0, kScreenWidth, kScreenHeight}});
}

std::span<const std::uint8_t> PageFrame::Bytes() const {
  return {reinterpret_cast<const std::uint8_t*>(pixels_.data()), pixels_.size() * sizeof(std::uint32_t)};
}

}  // namespace tarvo
