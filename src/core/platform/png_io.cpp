/*
 * Reads and writes PNG files as pictures of EGA palette numbers. Reading lets libpng convert
 * whatever the file holds to RGBA and then looks up each pixel in the palette, refusing colours
 * that are not in it. Writing checks the picture first and stores its numbers unchanged beside the
 * same palette. Failures come back as false with a text in error.
 */
#include "core/platform/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <system_error>

#include "core/platform/palette.h"

// libpng reports errors by longjmp. Each function below therefore creates
// every C++ object it needs before its setjmp and keeps only plain pointers
// and already-constructed objects in use afterwards, so no destructor is
// ever skipped by the jump.

namespace tarvo {
namespace {

// At this limit the decoded picture takes 4096 * 4096 * 4 bytes, 64 MiB.
constexpr png_uint_32 kMaxSide = 4096;

// Carries a libpng failure back to the function that called setjmp. It lives in that function's
// frame and must outlast the png struct that points to it.
struct PngErrorSink {
  std::jmp_buf jump;
  char message[256] = {};
};

// libpng requires that its error handler never return. The message is copied before the jump, cut
// to 255 characters if need be, because its storage may not outlast the calls being left.
void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  std::longjmp(sink->jump, 1);
}

// Warnings do not stop the work; without this handler libpng would print them to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// The PNG colour of every pixel, reduced to 8-bit RGBA.
void AskForRgba8(png_structp png, png_infop info) {
  // Read before png_read_update_info, which changes info to describe the converted rows.
  const png_byte colourType = png_get_color_type(png, info);
  png_set_expand(png);  // palette -> RGB, low-bit grey -> 8 bits, tRNS -> alpha
  png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // png_set_expand turns a tRNS chunk into an alpha channel, so the opaque filler byte is added
  // only when the file has neither kind of transparency.
  const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  if (!hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // ReadRgba gives libpng rows of exactly width * 4 bytes, 2560 for a width of 640. Longer rows
  // would be written past the buffer, so another layout ends in the error jump.
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(png_get_image_width(png, info)) * 4) {
    png_error(png, "unexpected pixel layout after conversion to RGBA");
  }
}

// The match is exact: a colour one step off, or any alpha below 255, gives -1.
int EgaIndexOf(const png_byte* rgba) {
  if (rgba[3] != 0xFF) return -1;
  const Rgb colour{rgba[0], rgba[1], rgba[2]};
  for (int i = 0; i < static_cast<int>(kEgaPalette.size()); ++i) {
    if (kEgaPalette[i] == colour) return i;
  }
  return -1;
}

std::string DescribeBadPixel(int x, int y, const png_byte* rgba) {
  char text[160];
  const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  if (rgba[3] != 0xFF) {
    std::snprintf(text, sizeof text,
                  "%s has colour #%02X%02X%02X with alpha %u, but the 16 EGA colours are opaque",
                  where.c_str(), rgba[0], rgba[1], rgba[2], rgba[3]);
  } else {
    std::snprintf(text, sizeof text,
                  "%s has colour #%02X%02X%02X, which is not one of the 16 EGA colours",
                  where.c_str(), rgba[0], rgba[1], rgba[2]);
  }
  return text;
}

// Maps the decoded RGBA rows to palette numbers; false at the first pixel
// of another colour.
bool ToEgaIndices(const std::vector<png_byte>& rgba, IndexedImage& image, std::string& error) {
  // Goes row by row, so the pixel reported is the topmost, then leftmost, bad one. Pixel (3, 2) of
  // a 640 wide picture is number 2 * 640 + 3 = 1283, and its RGBA bytes start at 5132.
  image.indices.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
      const int index = EgaIndexOf(&rgba[at * 4]);
      if (index < 0) {
        error = DescribeBadPixel(x, y, &rgba[at * 4]);
        return false;
      }
      image.indices[at] = static_cast<std::uint8_t>(index);
    }
  }
  return true;
}

// The order matters: once both sides are known to be positive, their conversion to size_t cannot
// turn a negative number into a huge one. WritePng relies on the pixel count when it points into
// the rows.
bool CheckImage(const IndexedImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "an image needs a width and height of at least 1";
    return false;
  }
  if (image.indices.size() != static_cast<std::size_t>(image.width) * image.height) {
    error = "the image holds " + std::to_string(image.indices.size()) + " pixels instead of " +
            std::to_string(image.width) + " x " + std::to_string(image.height);
    return false;
  }
  for (std::uint8_t index : image.indices) {
    if (index >= kEgaPalette.size()) {
      error = "palette number " + std::to_string(index) + " is not one of 0..15";
      return false;
    }
  }
  return true;
}

bool ReadRgba(std::FILE* file, IndexedImage& image, std::vector<png_byte>& rgba,
              std::vector<png_bytep>& rows, std::string& error) {
  PngErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Also reached with png null, which the destroy call accepts.
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  // png and info are not changed between setjmp and a jump, so their values are still defined when
  // this branch destroys them.
  if (setjmp(sink.jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = std::string("not a readable PNG: ") + sink.message;
    return false;
  }
  // Pictures of this toolkit are at most screen sized; the limit keeps a
  // hostile header from asking for gigabytes.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_init_io(png, file);
  png_read_info(png, info);
  AskForRgba8(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  rows.resize(image.height);
  for (int y = 0; y < image.height; ++y) {
    rows[y] = &rgba[static_cast<std::size_t>(y) * image.width * 4];
  }
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its last row is still refused.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool WriteIndexed(std::FILE* file, const IndexedImage& image, std::vector<png_bytep>& rows,
                  std::string& error) {
  PngErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  // A plain array filled before setjmp: the jump has no destructor to skip here.
  png_color palette[kEgaPalette.size()];
  for (std::size_t i = 0; i < kEgaPalette.size(); ++i) {
    palette[i] = {kEgaPalette[i].r, kEgaPalette[i].g, kEgaPalette[i].b};
  }
  if (setjmp(sink.jump)) {
    png_destroy_write_struct(&png, &info);
    error = std::string("cannot write the PNG: ") + sink.message;
    return false;
  }
  png_init_io(png, file);
  // Eight bits per pixel matches the one byte per pixel of image.indices, so the rows can point
  // straight into it without packing.
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, static_cast<int>(kEgaPalette.size()));
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const IndexedImage& image, std::string& error) {
  // Checked before fopen, which would empty an existing file.
  if (!CheckImage(image, error)) return false;
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    // libpng only reads through these pointers while writing.
    rows[y] = const_cast<png_bytep>(&image.indices[static_cast<std::size_t>(y) * image.width]);
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = "cannot create " + file.string();
    return false;
  }
  bool written = WriteIndexed(out, image, rows, error);
  // fclose runs whether or not the writing worked. It also flushes the last buffered bytes, so a
  // full disk may show up only here; an earlier error keeps its own message.
  if (std::fclose(out) != 0 && written) {
    error = "cannot finish writing " + file.string();
    written = false;
  }
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);  // never leave half a picture
  }
  return written;
}

bool ReadPng(const std::filesystem::path& file, IndexedImage& image, std::string& error) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::vector<png_byte> rgba;
  std::vector<png_bytep> rows;
  // Decoding goes into a local picture, so the caller's image stays as it was on failure.
  IndexedImage decoded;
  const bool read = ReadRgba(in, decoded, rgba, rows, error);
  std::fclose(in);
  if (!read || !ToEgaIndices(rgba, decoded, error)) return false;
  image = std::move(decoded);
  return true;
}

}  // namespace tarvo
