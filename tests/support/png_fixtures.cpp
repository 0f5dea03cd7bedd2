/*
 * Makes PNG files through two routes of libpng and reads back what tests check. WriteFormatPng
 * hands whole pictures to the simplified API, while WriteRawPng packs its own rows with PackedRows
 * and drives the low-level writer. The low-level calls report errors by longjmp, so the functions
 * that use them set a jump target, free their libpng structs and FILE there, and turn the error
 * into an exception.
 */
#include "support/png_fixtures.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

namespace tarvo::test {
namespace {

png_uint_32 SimpleFormat(PngFormat format) {
  switch (format) {
    case PngFormat::kGrey8: return PNG_FORMAT_GRAY;
    case PngFormat::kRgb8: return PNG_FORMAT_RGB;
    case PngFormat::kRgba8: return PNG_FORMAT_RGBA;
    // The linear format takes 16-bit samples, which is what makes the simplified writer produce 16
    // bits per channel.
    case PngFormat::kRgb16: return PNG_FORMAT_LINEAR_RGB;
    case PngFormat::kBackwardPalette4: return PNG_FORMAT_RGB_COLORMAP;
  }
  throw std::invalid_argument("unknown PNG format");
}

int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// Big-endian bytes of each row, samples below 8 bits packed from the top.
std::vector<png_byte> PackedRows(const RawPng& png) {
  const int perRow = png.width * Channels(png.colourType);
  // Rounds up to whole bytes, as each PNG row starts on a byte: 3 samples of 4 bits are 12 bits,
  // so (12 + 7) / 8 = 2 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(perRow) * png.bitDepth + 7) / 8;
  std::vector<png_byte> bytes(rowBytes * png.height);
  for (int y = 0; y < png.height; ++y) {
    png_byte* row = &bytes[y * rowBytes];
    for (int i = 0; i < perRow; ++i) {
      // at() throws std::out_of_range when samples is too short for the picture's size.
      const std::uint16_t sample = png.samples.at(static_cast<std::size_t>(y) * perRow + i);
      if (png.bitDepth == 16) {
        row[2 * i] = static_cast<png_byte>(sample >> 8);
        row[2 * i + 1] = static_cast<png_byte>(sample);
      } else {
        const int bit = i * png.bitDepth;
        // The OR relies on bytes starting zeroed, and a sample must fit in bitDepth or it can
        // spill into its neighbour. At 4 bits, sample 0 shifts by 4 into the high half and sample
        // 1 by 8 - 4 - 4 = 0 into the low half.
        row[bit / 8] |= static_cast<png_byte>(sample << (8 - png.bitDepth - bit % 8));
      }
    }
  }
  return bytes;
}

}  // namespace

void WriteRawPng(const std::filesystem::path& file, const RawPng& png) {
  std::vector<png_byte> bytes = PackedRows(png);
  std::vector<png_bytep> rows;
  rows.reserve(static_cast<std::size_t>(png.height));
  // The pointers reach into bytes, which must not be resized until the image is written.
  for (int y = 0; y < png.height; ++y) rows.push_back(&bytes[y * (bytes.size() / png.height)]);
  std::vector<png_color> palette;
  for (const Rgb& colour : png.palette) palette.push_back({colour.r, colour.g, colour.b});
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot create " + file.string());
  png_structp write = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(write);
  // A libpng error in the calls below comes back here with a nonzero value. The vectors are built
  // earlier, so the jump skips none of their destructors.
  if (setjmp(png_jmpbuf(write))) {
    png_destroy_write_struct(&write, &info);
    std::fclose(out);
    throw std::runtime_error("cannot write " + file.string());
  }
  // A bad index is what some of these pictures are for.
  png_set_check_for_invalid_index(write, 0);
  png_init_io(write, out);
  png_set_IHDR(write, info, png.width, png.height, png.bitDepth, png.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Must come before png_write_info, which writes the chunks that precede the image data.
  if (!palette.empty()) png_set_PLTE(write, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(write, info);
  png_write_image(write, rows.data());
  png_write_end(write, nullptr);
  png_destroy_write_struct(&write, &info);
  std::fclose(out);
}

void WriteFormatPng(const std::filesystem::path& file, int width, int height, PngFormat format, const void* samples) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = SimpleFormat(format);
  std::vector<std::uint8_t> backward;
  for (auto colour = kEgaPalette.rbegin(); colour != kEgaPalette.rend(); ++colour) {
    backward.insert(backward.end(), {colour->r, colour->g, colour->b});
  }
  const bool palette = format == PngFormat::kBackwardPalette4;
  image.colormap_entries = palette ? kEgaPalette.size() : 0;
  // The zeros ask for no reduction of 16-bit samples to 8 and for tightly packed rows.
  if (!png_image_write_to_file(&image, file.c_str(), 0, samples, 0, palette ? backward.data() : nullptr)) {
    throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
  }
}

std::optional<PixelsPerUnit> ReadPixelsPerUnit(const std::filesystem::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) throw std::runtime_error("cannot open " + file.string());
  png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(read);
  if (setjmp(png_jmpbuf(read))) {
    png_destroy_read_struct(&read, &info, nullptr);
    std::fclose(in);
    throw std::runtime_error("cannot read " + file.string());
  }
  png_init_io(read, in);
  // Reads up to the first image data, which is enough because pHYs must come before it.
  png_read_info(read, info);
  std::optional<PixelsPerUnit> found;
  png_uint_32 x = 0;
  png_uint_32 y = 0;
  int unit = 0;
  if (png_get_pHYs(read, info, &x, &y, &unit) != 0) found = PixelsPerUnit{x, y, unit};
  png_destroy_read_struct(&read, &info, nullptr);
  std::fclose(in);
  return found;
}

std::vector<std::uint8_t> RgbSamples(const IndexedImage& image) {
  std::vector<std::uint8_t> samples;
  for (std::uint8_t index : image.indices) {
    const Rgb colour = kEgaPalette.at(index);
    samples.insert(samples.end(), {colour.r, colour.g, colour.b});
  }
  return samples;
}

}  // namespace tarvo::test
