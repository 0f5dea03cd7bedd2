// Text on the screen at any position: OutTextXY sets exactly the glyph
// pixels of the 8 x 8 font that fall on the screen, character k's cell 8k
// pixels right of (x, y), in the current colour, and leaves every other
// pixel as it was. The check paints the same text pixel by pixel.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/platform/screen/font8x8.h"
#include "tarvo/platform/screen/surface.h"

namespace {

using namespace tarvo;

std::vector<std::uint8_t> ExpectedPixels(const Surface& screen, int x, int y, std::uint8_t colour,
                                         std::string_view text) {
  std::vector<std::uint8_t> pixels(screen.Pixels().begin(), screen.Pixels().end());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const Glyph& glyph = Font8x8()[static_cast<std::uint8_t>(text[k])];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const std::int64_t px = x + 8 * static_cast<std::int64_t>(k) + column;
        const std::int64_t py = std::int64_t{y} + row;
        const bool ink = (glyph[row] & (0x80 >> column)) != 0;
        if (ink && px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight) {
          pixels[static_cast<std::size_t>(py * kScreenWidth + px)] = colour;
        }
      }
    }
  }
  return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const int x = input.Int16();
  const int y = input.Int16();
  const std::uint8_t colour = input.Byte();
  const std::uint8_t background = input.Byte();
  const std::string_view text = input.RestAsText();

  const auto screen = std::make_unique<Surface>();
  // Stripes, so that a pixel the text must keep is told from one it sets.
  for (int top = 0; top < kScreenHeight; ++top) {
    screen->SetFillStyle(kSolidPattern, (background + top) & 15);
    screen->Bar(0, top, kScreenWidth - 1, top);
  }
  screen->SetColor(colour);
  const std::vector<std::uint8_t> expected = ExpectedPixels(*screen, x, y, colour & 15, text);
  screen->OutTextXY(x, y, text);
  FUZZ_CHECK(std::equal(expected.begin(), expected.end(), screen->Pixels().begin()));
  return 0;
}
