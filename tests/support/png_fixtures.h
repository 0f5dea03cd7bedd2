#pragma once
// PNG files in colour types other than the palette ones WritePng makes, for
// tests of the readers that must accept them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "tarvo/platform/images/png_io.h"
#include "tarvo/platform/screen/palette.h"

namespace tarvo::test {

enum class PngFormat {
  kGrey8,
  kRgb8,
  kRgba8,
  kRgb16,
  // 4-bit palette listing the EGA colours backwards: sample n is colour 15 - n.
  kBackwardPalette4,
};

// samples: width x height pixels of the format's channels, row by row.
// Throws when the file cannot be written.
void WriteFormatPng(const std::filesystem::path& file, int width, int height, PngFormat format, const void* samples);

// A PNG written sample by sample, for pictures the simplified writer will
// not make: 16-bit samples with alpha, palette indices beyond the palette.
struct RawPng {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colourType = 0;                  // PNG_COLOR_TYPE_*
  std::vector<std::uint16_t> samples;  // row by row, one per channel (an index for a palette)
  std::vector<Rgb> palette;
};
// Throws when the file cannot be written.
void WriteRawPng(const std::filesystem::path& file, const RawPng& png);

// A PNG's pHYs chunk: pixels per unit across and down, and the unit (0
// unknown, so only their ratio counts; 1 the metre).
struct PixelsPerUnit {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  int unit = 0;
};
// None when the file has no pHYs chunk; throws when it is no readable PNG.
std::optional<PixelsPerUnit> ReadPixelsPerUnit(const std::filesystem::path& file);

// The image's pixels as 8-bit RGB triples of their EGA colours.
std::vector<std::uint8_t> RgbSamples(const IndexedImage& image);

}  // namespace tarvo::test
