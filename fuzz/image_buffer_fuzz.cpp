// Image buffers at any position: PutImage draws exactly the on-screen part
// of what the buffer's header announces (and nothing for a buffer too short
// for it), GetImage of any rectangle reads the screen with off-screen
// pixels as 0, refuses a buffer one byte short, and putting back what was
// got changes nothing. The buffer codec round-trips what it decodes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/screen/surface.h"

namespace {

using namespace tarvo;

constexpr int kCellWidth = 16;
constexpr int kCellHeight = 10;

// A background of cells in every colour, so a misplaced pixel shows.
void PaintCells(Surface& screen, std::uint8_t seed) {
  for (int top = 0; top < kScreenHeight; top += kCellHeight) {
    for (int left = 0; left < kScreenWidth; left += kCellWidth) {
      // Neighbours differ by 7 sideways and by 3 downwards, modulo 16. As 7 is odd, 16 cells in a
      // row go through all 16 colours: with seed 0 they start 0, 7, 14, 5.
      screen.SetFillStyle(kSolidPattern, (seed + left / kCellWidth * 7 + top / kCellHeight * 3) & 15);
      screen.Bar(left, top, left + kCellWidth - 1, top + kCellHeight - 1);
    }
  }
}

// The header must have been read from this same buffer, as it alone sets how many indices are
// decoded.
std::vector<std::uint8_t> Decoded(std::span<const std::uint8_t> buffer, const ImageHeader& header) {
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(header.width) * header.height);
  DecodeImage(buffer, indices);
  return indices;
}

void CheckPutImage(Surface& screen, int x, int y, std::span<const std::uint8_t> buffer, int mode) {
  // A copy, because Pixels() shows the live screen that PutImage is about to change.
  const std::vector<std::uint8_t> before(screen.Pixels().begin(), screen.Pixels().end());
  screen.PutImage(x, y, buffer, mode);
  const auto header = ReadImageHeader(buffer);
  if (!header) {
    FUZZ_CHECK(std::equal(before.begin(), before.end(), screen.Pixels().begin()));
    return;
  }
  const std::vector<std::uint8_t> image = Decoded(buffer, *header);
  FUZZ_CHECK(std::all_of(image.begin(), image.end(), [](std::uint8_t index) { return index < 16; }));
  // Decoded pixels are compared rather than buffer bytes, since the fuzzed buffer may be longer
  // than its header calls for.
  FUZZ_CHECK(Decoded(EncodeImage(header->width, header->height, image), *header) == image);
  for (int sy = 0; sy < kScreenHeight; ++sy) {
    for (int sx = 0; sx < kScreenWidth; ++sx) {
      // Widened to 64 bits so that the subtraction cannot overflow for any int position. With x =
      // -5, screen column 0 shows image column 5; a negative result lies left of the image.
      const std::int64_t column = std::int64_t{sx} - x;
      const std::int64_t row = std::int64_t{sy} - y;
      const bool covered = column >= 0 && column < header->width && row >= 0 && row < header->height;
      // The mode plays no part here: a covered pixel must take the image's colour whatever mode
      // was passed.
      const std::uint8_t expected =
          covered ? image[static_cast<std::size_t>(row * header->width + column)] : before[sy * kScreenWidth + sx];
      FUZZ_CHECK(screen.Pixel(sx, sy) == expected);
    }
  }
}

void CheckGetImage(Surface& screen, int x1, int y1, int x2, int y2) {
  const std::uint16_t size = Surface::ImageSize(x1, y1, x2, y2);
  if (size == 0) return;  // 64 KB and more: not a buffer the screen makes
  constexpr std::uint8_t kUntouched = 0xAA;
  // One byte less than needed, all filled with a marker, so that even a partial write by GetImage
  // shows. Size is not 0 here, so the subtraction cannot wrap.
  std::vector<std::uint8_t> shortBuffer(size - 1u, kUntouched);
  screen.GetImage(x1, y1, x2, y2, shortBuffer);
  FUZZ_CHECK(std::all_of(shortBuffer.begin(), shortBuffer.end(), [](std::uint8_t b) { return b == kUntouched; }));

  std::vector<std::uint8_t> buffer(size, kUntouched);
  screen.GetImage(x1, y1, x2, y2, buffer);
  const auto header = ReadImageHeader(buffer);
  FUZZ_CHECK(header.has_value());
  // The corners may come in either order and both belong to the rectangle: x1 = 10 and x2 = 3 give
  // left 3 and width 8.
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  FUZZ_CHECK(header->width == std::max(x1, x2) - left + 1);
  FUZZ_CHECK(header->height == std::max(y1, y2) - top + 1);
  FUZZ_CHECK(ImageBufferBytes(header->width, header->height) == size);
  // The buffer was filled with 0xAA, so zeros here prove that GetImage wrote the last two bytes
  // too.
  FUZZ_CHECK(buffer[size - 1] == 0 && buffer[size - 2] == 0);
  const std::vector<std::uint8_t> image = Decoded(buffer, *header);
  for (int row = 0; row < header->height; ++row) {
    for (int column = 0; column < header->width; ++column) {
      // The rectangle may reach past the screen, so this also relies on what Pixel returns for
      // coordinates outside it.
      FUZZ_CHECK(image[static_cast<std::size_t>(row) * header->width + column] ==
                 screen.Pixel(left + column, top + row));
    }
  }
  const std::vector<std::uint8_t> before(screen.Pixels().begin(), screen.Pixels().end());
  // Put back at the top left corner, not at (x1, y1), which may be another corner of the
  // rectangle.
  screen.PutImage(left, top, buffer, kReplacePixels);
  FUZZ_CHECK(std::equal(before.begin(), before.end(), screen.Pixels().begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const int x = input.Int16();
  const int y = input.Int16();
  std::array<int, 4> rectangle{};
  for (int& corner : rectangle) corner = input.Int16();
  const std::uint8_t seed = input.Byte();
  const int mode = input.Byte();
  // The fixed values take 14 bytes: two positions, four corners, seed and mode. All the rest is
  // the image buffer, empty for a shorter input.
  const auto buffer = input.Bytes(size);

  const auto screen = std::make_unique<Surface>();
  PaintCells(*screen, seed);
  CheckPutImage(*screen, x, y, buffer, mode);
  // Runs on the screen as CheckPutImage left it, so the rectangle may take in the image just drawn
  // as well as the cells.
  CheckGetImage(*screen, rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
  return 0;
}
