/*
 * Checks PictureScaler and ChangedArea, mostly against a second way of reaching the same answer.
 * Scaled pixels are held against ScreenPointAt, the mapping for mouse positions, and row and area
 * results against SourceIndex, so the scaler and the geometry functions must agree on one
 * rounding. A whole scaled picture then serves as the reference for bands and smaller areas.
 */
#include "tarvo/platform/sdl/sdl_picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/screen_area_text.h"
#include "tarvo/platform/screen/palette.h"
#include "tarvo/platform/screen/surface.h"

namespace tarvo {
namespace {

// The expected output pixel: full alpha in the top byte, then red, green and blue, so kBrown
// becomes 0xFFAA5500.
std::uint32_t Argb(int colour) {
  const Rgb c = kEgaPalette[static_cast<std::size_t>(colour)];
  return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// Neighbours differ by one modulo 16, so a shift by one column or one row shows up. A shift along
// the diagonal that keeps x + y the same would not.
std::vector<std::uint8_t> Checkerboard() {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) pixels[y * kScreenWidth + x] = static_cast<std::uint8_t>((x + y) % 16);
  }
  return pixels;
}

TEST(PictureScaler, ShowsTheSourcePixelTheMouseMappingNames) {
  const std::vector<std::uint8_t> pixels = Checkerboard();
  // The picture fills all five sizes without bars (1001 x 751 counts as 4:3 after rounding), so no
  // output pixel lacks a source pixel.
  for (const Size size : {Size{640, 480}, Size{1280, 960}, Size{1440, 1080}, Size{800, 600}, Size{1001, 751}}) {
    const PictureScaler scaler(size);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
    scaler.Scale(pixels, 0, size.h, out.data(), size.w);
    const ViewGeometry geometry = GeometryFor(size, size);
    for (int y = 0; y < size.h; ++y) {
      for (int x = 0; x < size.w; ++x) {
        const MouseState s = ScreenPointAt(x, y, geometry);
        ASSERT_EQ(out[static_cast<std::size_t>(y) * size.w + x], Argb(pixels[s.y * kScreenWidth + s.x]))
            << size.w << "x" << size.h << " at " << x << "," << y;
      }
    }
  }
}

TEST(PictureScaler, EgaColoursIncludingBrown) {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, kBrown);
  const PictureScaler scaler({640, 480});
  std::vector<std::uint32_t> row(640);
  scaler.Scale(pixels, 0, 1, row.data(), 640);
  EXPECT_EQ(row[0], 0xFFAA5500u);
}

TEST(PictureScaler, ScalesABandIntoAPitchedBuffer) {
  const std::vector<std::uint8_t> pixels = Checkerboard();
  const Size size{1280, 960};
  const PictureScaler scaler(size);
  std::vector<std::uint32_t> whole(static_cast<std::size_t>(size.w) * size.h);
  scaler.Scale(pixels, 0, size.h, whole.data(), size.w);

  // Takes source rows with both ends included, gives the first output row and a count. Source rows
  // 100 and 101 show in output rows 274 to 279: first is 274, count is 6.
  const auto [first, count] = scaler.OutputRows(100, 101);
  ASSERT_GT(count, 0);
  // The pitch counts pixels, not bytes. The 16 spare ones keep a filler with top byte 0x12, which
  // a scaled pixel, with 0xFF there, cannot be mistaken for.
  const int pitch = size.w + 16;
  std::vector<std::uint32_t> band(static_cast<std::size_t>(pitch) * count, 0x12345678);
  scaler.Scale(pixels, first, count, band.data(), pitch);
  for (int i = 0; i < count; ++i) {
    for (int x = 0; x < size.w; ++x) {
      ASSERT_EQ(band[static_cast<std::size_t>(i) * pitch + x], whole[static_cast<std::size_t>(first + i) * size.w + x]);
    }
    EXPECT_EQ(band[static_cast<std::size_t>(i) * pitch + size.w], 0x12345678u) << "wrote past the row";
  }
}

TEST(PictureScaler, OutputRowsAreExactlyThoseShowingTheSourceRows) {
  const Size size{1280, 960};
  const PictureScaler scaler(size);
  struct Case {
    int first, last;
  };
  for (const Case c : {Case{0, 0}, Case{0, 349}, Case{100, 101}, Case{349, 349}, Case{17, 200}}) {
    const auto [row, count] = scaler.OutputRows(c.first, c.last);
    for (int y = 0; y < size.h; ++y) {
      const int source = SourceIndex(y, 0, size.h, kScreenHeight);
      const bool inBand = y >= row && y < row + count;
      // Fails for a row missing from the band as well as for a surplus one. For 349..349 the band
      // is output rows 957 to 959.
      ASSERT_EQ(inBand, source >= c.first && source <= c.last) << c.first << ".." << c.last << " row " << y;
    }
  }
}

TEST(ChangedArea, IsTheSmallestAreaHoldingEveryDifferenceInside) {
  const std::vector<std::uint8_t> before(kScreenWidth * kScreenHeight, 0);
  std::vector<std::uint8_t> after = before;
  const ScreenArea screen{0, 0, kScreenWidth, kScreenHeight};
  EXPECT_FALSE(ChangedArea(before, after, screen));
  after[5 * kScreenWidth + 639] = 1;
  EXPECT_EQ(ChangedArea(before, after, screen), (ScreenArea{639, 5, 1, 1}));
  after[200 * kScreenWidth + 3] = 1;
  // Columns 3 to 639 and rows 5 to 200, both ends included, make 637 by 196.
  EXPECT_EQ(ChangedArea(before, after, screen), (ScreenArea{3, 5, 637, 196}));
  after[349 * kScreenWidth + 320] = 1;
  after[0] = 1;
  EXPECT_EQ(ChangedArea(before, after, screen), screen);
  // Only what lies inside counts.
  EXPECT_EQ(ChangedArea(before, after, {1, 1, 400, 300}), (ScreenArea{3, 200, 1, 1}));
  EXPECT_FALSE(ChangedArea(before, after, {10, 10, 100, 100}));
}

TEST(PictureScaler, OutputAreaIsExactlyThePixelsShowingTheScreenArea) {
  // At 320 x 240 the output has fewer pixels than the screen, so a one-pixel area may show
  // nowhere; the rectangle must then contain no output pixel.
  for (const Size size : {Size{1280, 960}, Size{1001, 751}, Size{320, 240}}) {
    const PictureScaler scaler(size);
    for (const ScreenArea area : {ScreenArea{0, 0, 640, 350}, ScreenArea{100, 50, 1, 1}, ScreenArea{639, 349, 1, 1},
                                  ScreenArea{17, 200, 300, 33}}) {
      const Rect out = scaler.OutputArea(area);
      for (int y = 0; y < size.h; ++y) {
        const int sourceY = SourceIndex(y, 0, size.h, kScreenHeight);
        for (int x = 0; x < size.w; ++x) {
          const int sourceX = SourceIndex(x, 0, size.w, kScreenWidth);
          const bool inOut = x >= out.x && x < out.x + out.w && y >= out.y && y < out.y + out.h;
          const bool inArea =
              sourceX >= area.x && sourceX < area.x + area.w && sourceY >= area.y && sourceY < area.y + area.h;
          ASSERT_EQ(inOut, inArea) << size.w << "x" << size.h << " pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(PictureScaler, ScalesAnAreaAsTheWholePictureShowsIt) {
  const std::vector<std::uint8_t> pixels = Checkerboard();
  const Size size{1280, 960};
  const PictureScaler scaler(size);
  std::vector<std::uint32_t> whole(static_cast<std::size_t>(size.w) * size.h);
  scaler.Scale(pixels, 0, size.h, whole.data(), size.w);
  // In output pixels this is {202, 110, 74, 24}. ScaleArea takes that rectangle, not the screen
  // area, and writes its top left pixel at the start of the buffer.
  const Rect area = scaler.OutputArea({101, 40, 37, 9});
  const int pitch = area.w + 3;
  std::vector<std::uint32_t> part(static_cast<std::size_t>(pitch) * area.h, 0x12345678);
  scaler.ScaleArea(pixels, area, part.data(), pitch);
  for (int y = 0; y < area.h; ++y) {
    for (int x = 0; x < area.w; ++x) {
      ASSERT_EQ(part[static_cast<std::size_t>(y) * pitch + x],
                whole[static_cast<std::size_t>(area.y + y) * size.w + area.x + x]);
    }
    EXPECT_EQ(part[static_cast<std::size_t>(y) * pitch + area.w], 0x12345678u) << "wrote past the area";
  }
}

}  // namespace
}  // namespace tarvo
