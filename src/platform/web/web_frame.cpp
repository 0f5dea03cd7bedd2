#include "tarvo/platform/web/web_frame.h"

#include <array>
#include <cstring>

#include "tarvo/platform/screen/palette.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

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

// Two canvas pixels side by side for each pair of colours, the left one
// in the low four bits: one look-up and one store for two pixels.
std::array<std::uint64_t, 256> CanvasColourPairs() {
  const std::array<std::uint32_t, 16> single = CanvasColours();
  std::array<std::uint64_t, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::array<std::uint32_t, 2> pixels{single[i & 0x0F], single[i >> 4]};
    std::memcpy(&table[i], pixels.data(), sizeof table[i]);
  }
  return table;
}

const std::array<std::uint32_t, 16> kCanvasColours = CanvasColours();
const std::array<std::uint64_t, 256> kCanvasColourPairs = CanvasColourPairs();

#ifdef __wasm_simd128__

// One channel of the 16 colours, as a table for a byte-wise look-up.
v128_t ChannelTable(int channel) {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const Rgb& c = kEgaPalette[i];
    bytes[i] = channel == 0 ? c.r : channel == 1 ? c.g : c.b;
  }
  return wasm_v128_load(bytes.data());
}

// Sixteen pixels at a time: each channel looked up for all sixteen at
// once, then the channels woven into red, green, blue, alpha per pixel.
int ConvertSixteens(const std::uint8_t* from, int width, std::uint32_t* to) {
  static const v128_t reds = ChannelTable(0);
  static const v128_t greens = ChannelTable(1);
  static const v128_t blues = ChannelTable(2);
  const v128_t alphas = wasm_i8x16_splat(static_cast<std::int8_t>(kOpaque));
  const v128_t low = wasm_i8x16_splat(0x0F);
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const v128_t colours = wasm_v128_and(wasm_v128_load(from + x), low);
    const v128_t r = wasm_i8x16_swizzle(reds, colours);
    const v128_t g = wasm_i8x16_swizzle(greens, colours);
    const v128_t b = wasm_i8x16_swizzle(blues, colours);
    const v128_t rgFirst = wasm_i8x16_shuffle(r, g, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t rgLast = wasm_i8x16_shuffle(r, g, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    const v128_t baFirst = wasm_i8x16_shuffle(b, alphas, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t baLast = wasm_i8x16_shuffle(b, alphas, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    wasm_v128_store(to + x, wasm_i16x8_shuffle(rgFirst, baFirst, 0, 8, 1, 9, 2, 10, 3, 11));
    wasm_v128_store(to + x + 4, wasm_i16x8_shuffle(rgFirst, baFirst, 4, 12, 5, 13, 6, 14, 7, 15));
    wasm_v128_store(to + x + 8, wasm_i16x8_shuffle(rgLast, baLast, 0, 8, 1, 9, 2, 10, 3, 11));
    wasm_v128_store(to + x + 12, wasm_i16x8_shuffle(rgLast, baLast, 4, 12, 5, 13, 6, 14, 7, 15));
  }
  return x;
}

#else

int ConvertSixteens(const std::uint8_t* /*from*/, int /*width*/, std::uint32_t* /*to*/) { return 0; }

#endif

// width pixels of one row. The surface keeps palette numbers; the masks
// keep the look-ups in the tables whatever a pixel holds.
void ConvertRow(const std::uint8_t* from, int width, std::uint32_t* to) {
  int x = ConvertSixteens(from, width, to);
  for (; x + 1 < width; x += 2) {
    const std::uint64_t pair = kCanvasColourPairs[(from[x] & 0x0F) | (from[x + 1] & 0x0F) << 4];
    std::memcpy(to + x, &pair, sizeof pair);
  }
  if (x < width) to[x] = kCanvasColours[from[x] & 0x0F];
}

}  // namespace

PageFrame::PageFrame() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kCanvasColours[0]) {}

const std::vector<ScreenArea>& PageFrame::Update(std::span<const std::uint8_t> pixels, std::vector<ScreenArea> areas) {
  areas_ = std::move(areas);
  for (const ScreenArea& area : areas_) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth + area.x;
      ConvertRow(pixels.data() + row, area.w, pixels_.data() + row);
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
