#include "support/png_fixtures.h"

#include <png.h>

#include <stdexcept>

#include "core/platform/palette.h"

namespace tarvo::test {
namespace {

png_uint_32 SimpleFormat(PngFormat format) {
  switch (format) {
    case PngFormat::kGrey8: return PNG_FORMAT_GRAY;
    case PngFormat::kRgb8: return PNG_FORMAT_RGB;
    case PngFormat::kRgba8: return PNG_FORMAT_RGBA;
    case PngFormat::kRgb16: return PNG_FORMAT_LINEAR_RGB;
    case PngFormat::kBackwardPalette4: return PNG_FORMAT_RGB_COLORMAP;
  }
  throw std::invalid_argument("unknown PNG format");
}

}  // namespace

void WriteFormatPng(const std::filesystem::path& file, int width, int height, PngFormat format,
                    const void* samples) {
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
  if (!png_image_write_to_file(&image, file.c_str(), 0, samples, 0, palette ? backward.data() : nullptr)) {
    throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
  }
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
