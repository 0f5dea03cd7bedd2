#include "tarvo/platform/images/png_io.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "tarvo/platform/files/whole_file.h"
#include "tarvo/platform/screen/palette.h"

// libpng reports errors by longjmp. Each function below therefore creates
// every C++ object it needs before its setjmp and keeps only plain pointers
// and already-constructed objects in use afterwards, so no destructor is
// ever skipped by the jump.

namespace tarvo {
namespace {

constexpr png_uint_32 kMaxSide = 4096;

struct PngErrorSink {
  std::jmp_buf jump;
  char message[256] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  std::longjmp(sink->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// One pixel's samples at 16 bits, as libpng widens them: exactly, by
// repeating the bits, so a sample of a shallower file keeps its value.
struct Rgba16 {
  png_uint_16 r = 0;
  png_uint_16 g = 0;
  png_uint_16 b = 0;
  png_uint_16 a = 0;
};
static_assert(sizeof(Rgba16) == 8, "decoded rows are copied into it");

constexpr png_uint_16 kOpaque = 0xFFFF;

// What the file holds, row after row: four 16-bit samples per pixel (RGBA
// in host byte order), or for a palette picture one index byte per pixel
// and the palette with its alpha.
struct DecodedPng {
  int width = 0;
  int height = 0;
  bool indexed = false;
  bool wide = false;  // 16-bit samples, shown as such in messages
  std::vector<png_byte> bytes;
  std::vector<Rgba16> palette;
};

png_uint_16 Widen(png_byte value) { return static_cast<png_uint_16>(value * 0x101); }

void KeepPalette(png_structp png, png_infop info, std::vector<Rgba16>& palette) {
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
  palette.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    palette[i] = {Widen(colours[i].red), Widen(colours[i].green), Widen(colours[i].blue),
                  i < alphaCount ? Widen(alphas[i]) : kOpaque};
  }
}

// A palette picture keeps its indices, so one beyond the palette shows;
// every other kind becomes 16-bit RGBA in host byte order.
void AskForSamples(png_structp png, png_infop info, DecodedPng& decoded) {
  const png_byte colourType = png_get_color_type(png, info);
  decoded.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  if (decoded.indexed) {
    KeepPalette(png, info, decoded.palette);
    png_set_packing(png);
  } else {
    decoded.wide = png_get_bit_depth(png, info) == 16;
    png_set_expand(png);  // low-bit grey -> 8 bits, tRNS -> alpha
    png_set_expand_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png);
    }
    const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (!hasAlpha) png_set_add_alpha(png, kOpaque, PNG_FILLER_AFTER);
    if constexpr (std::endian::native == std::endian::little) png_set_swap(png);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t perPixel = decoded.indexed ? 1 : sizeof(Rgba16);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(png_get_image_width(png, info)) * perPixel) {
    png_error(png, "unexpected pixel layout after conversion");
  }
}

// -1 unless the pixel is opaque and exactly one of the EGA colours.
int EgaIndexOf(const Rgba16& pixel) {
  if (pixel.a != kOpaque) return -1;
  for (int i = 0; i < static_cast<int>(kEgaPalette.size()); ++i) {
    const Rgb& colour = kEgaPalette[i];
    if (pixel.r == Widen(colour.r) && pixel.g == Widen(colour.g) && pixel.b == Widen(colour.b)) return i;
  }
  return -1;
}

std::string DescribeBadPixel(int x, int y, const Rgba16& pixel, bool wide) {
  // Samples are shown at the file's own depth.
  const auto hex = [wide](png_uint_16 sample) {
    char text[8];
    std::snprintf(text, sizeof text, wide ? "%04X" : "%02X", wide ? sample : sample >> 8);
    return std::string(text);
  };
  const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  const std::string colour = "#" + hex(pixel.r) + hex(pixel.g) + hex(pixel.b);
  if (pixel.a != kOpaque) {
    const unsigned alpha = wide ? pixel.a : pixel.a >> 8;
    return where + " has colour " + colour + " with alpha " + std::to_string(alpha) +
           ", but the 16 EGA colours are opaque";
  }
  return where + " has colour " + colour + ", which is not one of the 16 EGA colours";
}

// Maps the decoded pixels to palette numbers; false at the first pixel of
// another colour or with an index beyond its palette.
bool ToEgaIndices(const DecodedPng& decoded, IndexedImage& image, std::string& error) {
  image.width = decoded.width;
  image.height = decoded.height;
  image.indices.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
      Rgba16 pixel;
      if (decoded.indexed) {
        const png_byte index = decoded.bytes[at];
        if (index >= decoded.palette.size()) {
          error = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has palette index " +
                  std::to_string(index) + ", but the palette has only " + std::to_string(decoded.palette.size()) +
                  " colours";
          return false;
        }
        pixel = decoded.palette[index];
      } else {
        std::memcpy(&pixel, &decoded.bytes[at * sizeof pixel], sizeof pixel);
      }
      const int index = EgaIndexOf(pixel);
      if (index < 0) {
        error = DescribeBadPixel(x, y, pixel, decoded.wide);
        return false;
      }
      image.indices[at] = static_cast<std::uint8_t>(index);
    }
  }
  return true;
}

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

// The PNG's bytes as libpng reads them; reading past their end is an
// error, as a file that ends early.
struct MemoryInput {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

void ReadInput(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (length > in->bytes.size() - in->at) png_error(png, "the file ends early");
  std::memcpy(data, in->bytes.data() + in->at, length);
  in->at += length;
}

// Reads the header, and the pixels too unless headerOnly.
bool ReadSamples(MemoryInput& input, bool headerOnly, DecodedPng& decoded, std::vector<png_bytep>& rows,
                 std::string& error) {
  PngErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  if (setjmp(sink.jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = std::string("not a readable PNG: ") + sink.message;
    return false;
  }
  // Pictures of this toolkit are at most screen sized; the limit keeps a
  // hostile header from asking for gigabytes.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_read_fn(png, &input, ReadInput);
  png_read_info(png, info);
  decoded.width = static_cast<int>(png_get_image_width(png, info));
  decoded.height = static_cast<int>(png_get_image_height(png, info));
  if (!headerOnly) {
    AskForSamples(png, info, decoded);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    bool sized = true;
    try {
      decoded.bytes.resize(rowBytes * decoded.height);
      rows.resize(decoded.height);
    } catch (const std::bad_alloc&) {
      sized = false;
    }
    if (!sized) png_error(png, "out of memory");
    for (int y = 0; y < decoded.height; ++y) rows[y] = &decoded.bytes[y * rowBytes];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool Decode(std::span<const std::uint8_t> bytes, bool headerOnly, DecodedPng& decoded, std::string& error) {
  MemoryInput input{bytes};
  std::vector<png_bytep> rows;
  return ReadSamples(input, headerOnly, decoded, rows, error);
}

// libpng's output, gathered in memory; a failure to grow it becomes a
// libpng error, raised outside the handler.
void AppendOutput(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

bool WriteIndexed(std::vector<std::uint8_t>& out, const IndexedImage& image, std::optional<PixelShape> shape,
                  std::vector<png_bytep>& rows, std::string& error) {
  PngErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  png_color palette[kEgaPalette.size()];
  for (std::size_t i = 0; i < kEgaPalette.size(); ++i) {
    palette[i] = {kEgaPalette[i].r, kEgaPalette[i].g, kEgaPalette[i].b};
  }
  if (setjmp(sink.jump)) {
    png_destroy_write_struct(&png, &info);
    error = std::string("cannot write the PNG: ") + sink.message;
    return false;
  }
  png_set_write_fn(png, &out, AppendOutput, FlushNothing);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, static_cast<int>(kEgaPalette.size()));
  if (shape) png_set_pHYs(png, info, shape->across, shape->down, PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(const IndexedImage& image, std::vector<std::uint8_t>& bytes, std::string& error,
               std::optional<PixelShape> shape) {
  if (!CheckImage(image, error)) return false;
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    // libpng only reads through these pointers while writing.
    rows[y] = const_cast<png_bytep>(&image.indices[static_cast<std::size_t>(y) * image.width]);
  }
  std::vector<std::uint8_t> encoded;
  if (!WriteIndexed(encoded, image, shape, rows, error)) return false;
  bytes = std::move(encoded);
  return true;
}

bool WritePng(const std::filesystem::path& file, const IndexedImage& image, std::string& error,
              std::optional<PixelShape> shape) {
  std::vector<std::uint8_t> bytes;
  return EncodePng(image, bytes, error, shape) && WriteWholeFile(file, bytes, error);
}

bool DecodePng(std::span<const std::uint8_t> bytes, IndexedImage& image, std::string& error) {
  DecodedPng decoded;
  IndexedImage indexed;
  if (!Decode(bytes, false, decoded, error) || !ToEgaIndices(decoded, indexed, error)) return false;
  image = std::move(indexed);
  return true;
}

bool ReadPng(const std::filesystem::path& file, IndexedImage& image, std::string& error) {
  std::vector<std::uint8_t> bytes;
  return ReadWholeFile(file, kMaxPngFileBytes, bytes, error) && DecodePng(bytes, image, error);
}

std::optional<PictureSize> PngSize(std::span<const std::uint8_t> bytes, std::string& error) {
  DecodedPng decoded;
  if (!Decode(bytes, true, decoded, error)) return std::nullopt;
  return PictureSize{decoded.width, decoded.height};
}

}  // namespace tarvo
