/*
 * Checks the planar image buffer: a header of width and height less one, then for each row four
 * bit planes, then a two-byte trailer. Indices go through EncodeImage and come back through
 * ReadImageHeader and DecodeImage, with ImageBufferBytes giving the size all must agree on. Sizes
 * the header cannot hold, and buffers or targets too short, must be refused.
 */
#include "tarvo/platform/images/image_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo {
namespace {

// Repeatable noise: the same seed gives the same indices. Unsigned arithmetic wraps without harm,
// and four of the upper bits are taken, so each index is 0 to 15.
std::vector<std::uint8_t> Pattern(int count, unsigned seed) {
  std::vector<std::uint8_t> indices(count);
  for (auto& index : indices) {
    seed = seed * 1103515245u + 12345u;
    index = (seed >> 16) & 15;
  }
  return indices;
}

// Nine pixels need two bytes a plane, the leftmost pixel in the highest bit. In row 0, plane 0 has
// pixels 0 (1) and 7 (15), so 0x81; plane 1 has pixels 1 (2) and 7, so 0x41; pixel 8 (8) is only
// in plane 3, as 0x80 of the second byte. A row of 5 fills planes 0 and 2.
TEST(ImageBufferTest, LaysOutHeaderPlanesPerRowAndTrailer) {
  // Row 0: pixel 0 = 1, pixel 1 = 2, pixel 7 = 15, pixel 8 = 8; row 1: all 5.
  std::vector<std::uint8_t> indices(9 * 2, 0);
  indices[0] = 1;
  indices[1] = 2;
  indices[7] = 15;
  indices[8] = 8;
  std::fill(indices.begin() + 9, indices.end(), 5);
  const std::vector<std::uint8_t> expected = {0x08, 0x00, 0x01, 0x00,                          // width - 1, height - 1
                                              0x81, 0x00, 0x41, 0x00, 0x01, 0x00, 0x01, 0x80,  // row 0, planes 0..3
                                              0xFF, 0x80, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x00,  // row 1
                                              0x00, 0x00};
  EXPECT_EQ(EncodeImage(9, 2, indices), expected);
  EXPECT_EQ(ImageBufferBytes(9, 2), expected.size());
}

TEST(ImageBufferTest, BufferBytesMatchTheScreenFormula) {
  // 32 pixels are 4 bytes a plane: 4 * 4 * 32 = 512, and 6 for header and trailer. A single pixel
  // still takes a whole byte in each plane: 4 + 6 = 10.
  EXPECT_EQ(ImageBufferBytes(32, 32), 518u);
  EXPECT_EQ(ImageBufferBytes(640, 350), 80u * 4 * 350 + 6);
  EXPECT_EQ(ImageBufferBytes(1, 1), 10u);
}

TEST(ImageBufferTest, DecodeGivesBackWhatEncodeTook) {
  // Widths below, at and just past a multiple of eight, where the last byte of a plane is partly
  // or wholly used.
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {7, 3}, {8, 2}, {9, 5}, {16, 1}, {17, 4}, {32, 32}, {65, 2}, {1, 40}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    const auto indices = Pattern(size.width * size.height, size.width * 31u + size.height);
    const auto buffer = EncodeImage(size.width, size.height, indices);
    ASSERT_EQ(buffer.size(), ImageBufferBytes(size.width, size.height));
    const auto header = ReadImageHeader(buffer);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, size.width);
    EXPECT_EQ(header->height, size.height);
    // 0xEE is no colour index, so a pixel that decoding left out would show.
    std::vector<std::uint8_t> decoded(indices.size(), 0xEE);
    DecodeImage(buffer, decoded);
    EXPECT_EQ(decoded, indices);
  }
}

TEST(ImageBufferTest, EncodeKeepsOnlyTheFourColourBits) {
  const std::vector<std::uint8_t> indices = {0x1F, 0xA3};
  std::vector<std::uint8_t> decoded(2);
  DecodeImage(EncodeImage(2, 1, indices), decoded);
  EXPECT_EQ(decoded, (std::vector<std::uint8_t>{0x0F, 0x03}));
}

// The header keeps width - 1 in 16 bits: 65536 is stored as 0xFFFF and is the widest, while 0 and
// 65537 have no place in it.
TEST(ImageBufferTest, EncodeRefusesSizesTheHeaderCannotHold) {
  const auto indices = Pattern(16, 1);
  EXPECT_TRUE(EncodeImage(0, 1, indices).empty());
  EXPECT_TRUE(EncodeImage(1, 0, indices).empty());
  EXPECT_TRUE(EncodeImage(-1, 4, indices).empty());
  EXPECT_TRUE(EncodeImage(65537, 1, std::vector<std::uint8_t>(65537)).empty());
  EXPECT_TRUE(EncodeImage(5, 4, indices).empty());  // 20 pixels, 16 given
  EXPECT_EQ(EncodeImage(65536, 1, std::vector<std::uint8_t>(65536)).size(), ImageBufferBytes(65536, 1));
}

TEST(ImageBufferTest, HeaderNeedsThePixelDataItAnnounces) {
  const auto icon = EncodeImage(32, 32, Pattern(32 * 32, 7));
  const std::span<const std::uint8_t> bytes(icon);
  EXPECT_FALSE(ReadImageHeader(bytes.first(0)));
  EXPECT_FALSE(ReadImageHeader(bytes.first(3)));
  // 4 header bytes and 512 of pixels make 516, so this is one byte short.
  EXPECT_FALSE(ReadImageHeader(bytes.first(515)));
  EXPECT_TRUE(ReadImageHeader(bytes.first(516)));  // the trailer carries no pixels
  EXPECT_TRUE(ReadImageHeader(bytes));

  const std::vector<std::uint8_t> widest = {0xFF, 0xFF, 0x00, 0x00};
  EXPECT_FALSE(ReadImageHeader(widest));
  // 65536 pixels are 8192 bytes in each of the four planes; the trailer is left out.
  std::vector<std::uint8_t> full(4 + 4 * 8192, 0);
  std::copy(widest.begin(), widest.end(), full.begin());
  const auto header = ReadImageHeader(full);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->width, 65536);
  EXPECT_EQ(header->height, 1);
}

// 16 pixels for 15 places: the target stays untouched rather than being filled as far as it goes.
TEST(ImageBufferTest, DecodeIntoTooFewIndicesWritesNothing) {
  const auto buffer = EncodeImage(4, 4, Pattern(16, 3));
  std::vector<std::uint8_t> indices(15, 0xEE);
  DecodeImage(buffer, indices);
  EXPECT_EQ(indices, std::vector<std::uint8_t>(15, 0xEE));
}

}  // namespace
}  // namespace tarvo
