/*
 * Writes and reads PNG files and checks that pictures keep their EGA palette numbers. WritePng's
 * output is read back through ReadPng and also taken apart chunk by chunk, so that an error made
 * alike in both directions still shows. Foreign pictures made by the test support code must map to
 * the same numbers by exact colour, or be refused with a message naming the pixel. Each test works
 * in its own temporary directory.
 */
#include "tarvo/platform/images/png_io.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/png_fixtures.h"
#include "tarvo/platform/screen/palette.h"

namespace tarvo {
namespace {

// Every palette number, in a pattern that is not the same on every row.
IndexedImage AllColours(int width, int height) {
  // Row y starts 3 * y further on, so row 1 begins with 3 and row 2 with 6; rows swapped or
  // shifted would not compare equal.
  IndexedImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.indices.push_back(static_cast<std::uint8_t>((x + 3 * y) % 16));
  }
  return image;
}

// A chunk without its length and checksum.
struct PngChunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Splits a complete PNG into its chunks without libpng, so the writer is not checked by its own
// library. Checksums are skipped, not compared.
std::vector<PngChunk> ReadChunks(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = test::HostFileBytes(file);
  std::vector<PngChunk> chunks;
  // The signature takes 8 bytes. Around its data a chunk has 12 more: length, type and checksum of
  // 4 each. IHDR with its 13 bytes of data thus starts at 8 and the next chunk at 33.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    // The length has its most significant byte first; that byte is widened before the shift by 24,
    // which could otherwise reach the sign bit of an int.
    const std::size_t length = std::size_t{bytes[at]} << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    chunks.push_back({std::string(bytes.begin() + at + 4, bytes.begin() + at + 8),
                      {bytes.begin() + at + 8, bytes.begin() + at + 8 + length}});
    at += 12 + length;
  }
  return chunks;
}

class PngIoTest : public ::testing::Test {
 protected:
  std::filesystem::path File(const char* name) const { return dir_.path() / name; }

  test::TempDir dir_;
  std::string error_;
};

TEST_F(PngIoTest, WriteThenReadGivesTheSameIndices) {
  // From a single pixel to the full screen, with odd widths between.
  for (const auto& [width, height] : {std::pair{1, 1}, {17, 3}, {32, 32}, {640, 350}}) {
    const IndexedImage written = AllColours(width, height);
    ASSERT_TRUE(WritePng(File("round.png"), written, error_)) << error_;
    IndexedImage read;
    ASSERT_TRUE(ReadPng(File("round.png"), read, error_)) << error_;
    EXPECT_EQ(read.width, width);
    EXPECT_EQ(read.height, height);
    EXPECT_EQ(read.indices, written.indices) << width << " x " << height;
  }
}

TEST_F(PngIoTest, WritesAn8BitPaletteOfExactlyTheSixteenEgaColours) {
  ASSERT_TRUE(WritePng(File("palette.png"), AllColours(5, 4), error_)) << error_;
  const std::vector<PngChunk> chunks = ReadChunks(File("palette.png"));
  ASSERT_GE(chunks.size(), 2u);
  ASSERT_EQ(chunks[0].type, "IHDR");
  // Width and height take the first eight bytes of IHDR, so the bit depth is byte 8 and the colour
  // type byte 9.
  EXPECT_EQ(chunks[0].data[8], 8) << "bit depth";
  EXPECT_EQ(chunks[0].data[9], PNG_COLOR_TYPE_PALETTE);
  auto plte = std::find_if(chunks.begin(), chunks.end(), [](const PngChunk& c) { return c.type == "PLTE"; });
  ASSERT_NE(plte, chunks.end());
  // 16 colours of 3 bytes: the palette is not padded to the 256 entries that 8-bit indices could
  // reach.
  ASSERT_EQ(plte->data.size(), 48u);
  for (std::size_t i = 0; i < kEgaPalette.size(); ++i) {
    EXPECT_EQ((Rgb{plte->data[3 * i], plte->data[3 * i + 1], plte->data[3 * i + 2]}), kEgaPalette[i]) << i;
  }
}

TEST_F(PngIoTest, SaysThePixelShapeOnlyWhenGivenOne) {
  ASSERT_TRUE(WritePng(File("square.png"), AllColours(5, 4), error_)) << error_;
  const std::vector<PngChunk> square = ReadChunks(File("square.png"));
  EXPECT_TRUE(std::none_of(square.begin(), square.end(), [](const PngChunk& c) { return c.type == "pHYs"; }));
  // 48 pixels across are as long as 35 down, so a pixel is taller than it is wide. A screen of 640
  // x 350 comes out as 640 / 48 to 350 / 35, which is 4 to 3.
  ASSERT_TRUE(WritePng(File("screen.png"), AllColours(5, 4), error_, kScreenPixelShape)) << error_;
  const std::vector<PngChunk> screen = ReadChunks(File("screen.png"));
  const auto phys = std::find_if(screen.begin(), screen.end(), [](const PngChunk& c) { return c.type == "pHYs"; });
  ASSERT_NE(phys, screen.end());
  // 48 pixels a unit across, 35 down, the unit unnamed: four bytes each,
  // most significant first, and a zero.
  EXPECT_EQ(phys->data, (std::vector<std::uint8_t>{0, 0, 0, 48, 0, 0, 0, 35, 0}));
  // The shape is only a hint for display and must not change what is read.
  IndexedImage read;
  ASSERT_TRUE(ReadPng(File("screen.png"), read, error_)) << error_;
  EXPECT_EQ(read.indices, AllColours(5, 4).indices);
}

// The same picture in four other forms: each must give back the same palette numbers, found by
// colour and not by the way they are stored.
TEST_F(PngIoTest, ReadsOtherColourTypesOfEgaColours) {
  const IndexedImage colours = AllColours(16, 2);
  const std::vector<std::uint8_t> rgb = test::RgbSamples(colours);
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint16_t> rgb16;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    rgba.push_back(rgb[i]);
    // After each third sample a pixel is complete and gets its opaque alpha.
    if (i % 3 == 2) rgba.push_back(0xFF);
    // Times 0x101 repeats the byte, so 0xAA becomes 0xAAAA, the same colour at 16 bits.
    rgb16.push_back(static_cast<std::uint16_t>(rgb[i] * 0x101));
  }
  std::vector<std::uint8_t> backward;
  // This file's palette runs the other way, so colour 0 is stored as 15; a reader that took the
  // stored numbers as they are would fail here.
  for (std::uint8_t index : colours.indices) backward.push_back(static_cast<std::uint8_t>(15 - index));
  struct Case {
    const char* name;
    test::PngFormat format;
    // Untyped since the samples are 8 or 16 bits wide; it points into the vectors above, which
    // must outlive the loop.
    const void* samples;
  } cases[] = {
      {"rgb", test::PngFormat::kRgb8, rgb.data()},
      {"rgba", test::PngFormat::kRgba8, rgba.data()},
      {"rgb16", test::PngFormat::kRgb16, rgb16.data()},
      {"4-bit palette in another order", test::PngFormat::kBackwardPalette4, backward.data()},
  };
  for (const Case& c : cases) {
    test::WriteFormatPng(File("foreign.png"), colours.width, colours.height, c.format, c.samples);
    IndexedImage read;
    ASSERT_TRUE(ReadPng(File("foreign.png"), read, error_)) << c.name << ": " << error_;
    EXPECT_EQ(read.indices, colours.indices) << c.name;
  }
}

TEST_F(PngIoTest, ReadsGreyPngsOfTheFourEgaGreys) {
  const std::uint8_t greys[] = {0x00, 0x55, 0xAA, 0xFF};
  test::WriteFormatPng(File("grey.png"), 4, 1, test::PngFormat::kGrey8, greys);
  IndexedImage read;
  ASSERT_TRUE(ReadPng(File("grey.png"), read, error_)) << error_;
  // The numbers do not follow the brightness: 0x55 is dark grey, 8, and 0xAA is light grey, 7.
  EXPECT_EQ(read.indices, (std::vector<std::uint8_t>{0, 8, 7, 15}));
}

// First means row by row from the top, not the order of setting: (5, 3) comes before (9, 3) in its
// row and before (2, 7) further down.
TEST_F(PngIoTest, RefusesTheFirstPixelOfAnotherColour) {
  IndexedImage image = AllColours(12, 10);
  std::vector<std::uint8_t> rgb = test::RgbSamples(image);
  // Copies a colour over the three samples of its pixel, which relies on Rgb being just red, green
  // and blue bytes. Pixel (5, 3) of a row of 12 starts at (3 * 12 + 5) * 3 = 123.
  const auto setPixel = [&](int x, int y, Rgb colour) { std::memcpy(&rgb[(y * image.width + x) * 3], &colour, 3); };
  setPixel(2, 7, {0x12, 0x34, 0x56});
  setPixel(9, 3, {0xAB, 0xCD, 0xEF});
  setPixel(5, 3, {0xAA, 0xAA, 0xAB});  // one step from light grey
  test::WriteFormatPng(File("bad.png"), image.width, image.height, test::PngFormat::kRgb8, rgb.data());
  IndexedImage read;
  EXPECT_FALSE(ReadPng(File("bad.png"), read, error_));
  EXPECT_EQ(error_, "pixel (5, 3) has colour #AAAAAB, which is not one of the 16 EGA colours");
}

TEST_F(PngIoTest, RefusesPixelsThatAreNotFullyOpaque) {
  // Fully clear, half clear and one step short of opaque: none may pass as white. The black pixel
  // before it is opaque, so the error must name pixel (1, 0).
  for (std::uint8_t alpha : {0x00, 0x80, 0xFE}) {
    std::vector<std::uint8_t> rgba = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, alpha};
    test::WriteFormatPng(File("alpha.png"), 2, 1, test::PngFormat::kRgba8, rgba.data());
    IndexedImage read;
    // As an int, or the stream would print the alpha as a character.
    EXPECT_FALSE(ReadPng(File("alpha.png"), read, error_)) << int{alpha};
    EXPECT_TRUE(error_.starts_with("pixel (1, 0) has colour #FFFFFF with alpha " + std::to_string(alpha))) << error_;
  }
}

// Pictures whose samples are an EGA colour only once libpng rounds or
// fills them in: each pixel must be exactly its colour at the file's own
// depth, and opaque only at the greatest alpha.
TEST_F(PngIoTest, TakesSamplesAtTheirFullDepth) {
  // A short palette, so that an index within the bit depth can still lie beyond the colours: 4 to
  // 255 here, and 3 in the 2-bit case with three colours.
  const std::vector<Rgb> fourColours(kEgaPalette.begin(), kEgaPalette.begin() + 4);
  struct Case {
    const char* name;
    test::RawPng png;
    const char* error;  // empty: read as black and white
  } cases[] = {
      {"palette index beyond the palette",
       {2, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 7}, fourColours},
       "pixel (1, 0) has palette index 7, but the palette has only 4 colours"},
      {"2-bit palette index beyond the palette",
       {2, 1, 2, PNG_COLOR_TYPE_PALETTE, {0, 3}, {fourColours.begin(), fourColours.begin() + 3}},
       "pixel (1, 0) has palette index 3, but the palette has only 3 colours"},
      {"16-bit sample next to grey",
       {2, 1, 16, PNG_COLOR_TYPE_RGB, {0, 0, 0, 0xAAAA, 0xAAAA, 0xAA01}, {}},
       "pixel (1, 0) has colour #AAAAAAAAAA01, which is not one of the 16 EGA colours"},
      {"16-bit alpha one short",
       {2, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE}, {}},
       "pixel (1, 0) has colour #FFFFFFFFFFFF with alpha 65534, but the 16 EGA colours are opaque"},
      {"16-bit grey with alpha one short",
       {2, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, {0, 0xFFFF, 0xFFFF, 0xFFFE}, {}},
       "pixel (1, 0) has colour #FFFFFFFFFFFF with alpha 65534, but the 16 EGA colours are opaque"},
      {"16-bit opaque",
       {2, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {}},
       ""},
      {"2-bit grey", {2, 1, 2, PNG_COLOR_TYPE_GRAY, {0, 3}, {}}, ""},
      {"palette", {2, 1, 1, PNG_COLOR_TYPE_PALETTE, {0, 1}, {kEgaPalette[0], kEgaPalette[15]}}, ""},
  };
  // Reduced to their upper eight bits, 0xAA01 would pass for the 0xAA of light grey and alpha
  // 0xFFFE for opaque, so the reader has to judge all 16 bits. In the other direction, 2-bit grey
  // 3 is the greatest value of its depth and counts as full white.
  for (const Case& c : cases) {
    test::WriteRawPng(File("sample.png"), c.png);
    IndexedImage read;
    const bool ok = ReadPng(File("sample.png"), read, error_);
    // An empty error text marks a case that must be read.
    EXPECT_EQ(ok, *c.error == 0) << c.name << ": " << error_;
    if (ok) {
      // The accepted cases are all one black and one white pixel, whatever their format.
      EXPECT_EQ(read.indices, (std::vector<std::uint8_t>{0, 15})) << c.name;
    } else {
      EXPECT_EQ(error_, c.error) << c.name;
    }
  }
}

TEST_F(PngIoTest, RefusesFilesThatAreNotPngs) {
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before it is read.
  std::ofstream(File("text.png")) << "not a picture";
  IndexedImage read;
  EXPECT_FALSE(ReadPng(File("text.png"), read, error_));
  EXPECT_NE(error_.find("not a readable PNG"), std::string::npos) << error_;
  EXPECT_FALSE(ReadPng(File("missing.png"), read, error_));
  EXPECT_EQ(error_, "cannot read " + File("missing.png").string() + ": no such file");
  // Cut anywhere, a picture is no picture.
  ASSERT_TRUE(WritePng(File("whole.png"), AllColours(8, 8), error_)) << error_;
  const std::vector<std::uint8_t> whole = test::ExistingHostFileBytes(File("whole.png"));
  // Nothing at all; a signature one byte short; signature and IHDR (8 + 25) without any pixels;
  // and the end cut by 13, which takes the 12 bytes of the empty IEND and the last checksum byte
  // of the chunk before it.
  for (const std::size_t keep : {std::size_t{0}, std::size_t{7}, std::size_t{33}, whole.size() - 13}) {
    EXPECT_FALSE(DecodePng(std::span(whole).first(keep), read, error_)) << keep;
    EXPECT_NE(error_.find("not a readable PNG"), std::string::npos) << keep << ": " << error_;
  }
}

TEST_F(PngIoTest, RefusesToWriteImagesThatAreNotPaletteNumbers) {
  IndexedImage outOfRange = AllColours(4, 4);
  // 16 is the first number past the palette.
  outOfRange.indices[5] = 16;
  IndexedImage tooFew = AllColours(4, 4);
  tooFew.indices.pop_back();
  // No indices is the right count for 0 x 4, so here it is the width itself that must be refused.
  IndexedImage empty{0, 4, {}};
  for (const IndexedImage* image : {&outOfRange, &tooFew, &empty}) {
    EXPECT_FALSE(WritePng(File("refused.png"), *image, error_));
    // A refusal must not leave an empty or partial file under the name.
    EXPECT_FALSE(std::filesystem::exists(File("refused.png"))) << error_;
  }
}

}  // namespace
}  // namespace tarvo
