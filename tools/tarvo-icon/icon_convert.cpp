/*
 * Converts icons between the toolkit's binary file, PNG pictures and a text form. Every route goes
 * through an IndexedImage of palette numbers: one side is read and checked into it, and the other
 * is encoded from it. Output is written as the last step, after all input checks have passed, so
 * bad input never reaches the output file. Scaling applies to PNGs alone, where Enlarge and Shrink
 * undo each other for the same factor.
 */
#include "tarvo-icon/icon_convert.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "tarvo-icon/icon_text.h"
#include "tarvo/platform/files/whole_file.h"
#include "tarvo/platform/images/image_buffer.h"

namespace tarvo {
namespace {

std::string SizeError(std::uintmax_t size) {
  return "the file has " + std::to_string(size) + " bytes, an icon file has " + std::to_string(IconFileBytes());
}

// The size is checked before anything is read, so a huge file is refused
// at once.
bool ReadIconFile(const std::filesystem::path& in, IndexedImage& icon, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileOfExactSize(in, IconFileBytes(), "an icon file", bytes, error)) return false;
  if (!DecodeIconFile(bytes, icon, error)) {
    // The decoder works on bytes and knows no file, so the name is put in front of its message
    // here.
    error = in.string() + ": " + error;
    return false;
  }
  return true;
}

// An icon's name is its file name without the extension, in capitals.
std::string IconNameOf(const std::filesystem::path& file) {
  // ICONS/save.bin gives SAVE. The lambda takes an unsigned char because toupper is undefined for
  // negative values, which a plain char above 127 can be.
  std::string name = file.stem().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

}  // namespace

std::size_t IconFileBytes() { return ImageBufferBytes(kIconSide, kIconSide); }

// Expects a scale of at least 1. A 64 x 64 picture at scale 1 fails against a side of 32, and
// since 64 / 32 = 2 the message goes on to suggest --scale 2.
bool CheckIconSize(PictureSize size, int scale, std::string& error) {
  const int side = kIconSide * scale;
  if (size.width == side && size.height == side) return true;
  error = "the image is " + std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, an icon " +
          (scale == 1 ? "is " : "at --scale " + std::to_string(scale) + " is ") + std::to_string(side) + " x " +
          std::to_string(side);
  // A picture that to-png wrote at another scale says which.
  const int fits = size.width / kIconSide;
  // Only a square picture with a whole multiple of the icon's side gets the hint. A 32 x 32
  // picture given with a larger scale does not, as fits is then 1.
  if (size.width == size.height && size.width % kIconSide == 0 && fits > 1 && fits <= kMaxIconScale) {
    error += " (give --scale " + std::to_string(fits) + " for a picture that to-png --scale " + std::to_string(fits) +
             " made)";
  }
  return false;
}

bool DecodeIconFile(std::span<const std::uint8_t> bytes, IndexedImage& icon, std::string& error) {
  // Comes first because the header words and the pixels are then read without further length
  // checks.
  if (bytes.size() != IconFileBytes()) {
    error = SizeError(bytes.size());
    return false;
  }
  const std::optional<ImageHeader> header = ReadImageHeader(bytes);
  if (!header || header->width != kIconSide || header->height != kIconSide) {
    // The header words are width - 1 and height - 1.
    const int widthWord = bytes[0] | bytes[1] << 8;
    const int heightWord = bytes[2] | bytes[3] << 8;
    error = "the header words are " + std::to_string(widthWord) + "/" + std::to_string(heightWord) +
            " (width - 1, height - 1), an icon's are " + std::to_string(kIconSide - 1) + "/" +
            std::to_string(kIconSide - 1);
    return false;
  }
  icon.width = kIconSide;
  icon.height = kIconSide;
  // The buffer gets its full size beforehand, as DecodeImage is handed it to fill.
  icon.indices.assign(static_cast<std::size_t>(kIconSide) * kIconSide, 0);
  DecodeImage(bytes, icon.indices);
  return true;
}

std::vector<std::uint8_t> EncodeIconFile(const IndexedImage& icon) {
  return EncodeImage(icon.width, icon.height, icon.indices);
}

IndexedImage Enlarge(const IndexedImage& image, int factor) {
  IndexedImage large{image.width * factor, image.height * factor, {}};
  large.indices.reserve(static_cast<std::size_t>(large.width) * large.height);
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      // Dividing the coordinates repeats each source pixel factor times both ways: with factor 3,
      // columns 6, 7 and 8 all read source column 2.
      large.indices.push_back(image.indices[static_cast<std::size_t>(y / factor) * image.width + x / factor]);
    }
  }
  return large;
}

// Needs sides that are multiples of factor, which CheckIconSize ensures for PngToIcon; otherwise
// the leftover edge would be checked but dropped. With factor 1 every pixel is its own block and
// the picture is simply copied.
bool Shrink(const IndexedImage& image, int factor, IndexedImage& small, std::string& error) {
  // Built apart from small, which is left unchanged if a block turns out to be mixed.
  IndexedImage shrunk{image.width / factor, image.height / factor, {}};
  shrunk.indices.reserve(static_cast<std::size_t>(shrunk.width) * shrunk.height);
  const auto at = [&](int x, int y) { return image.indices[static_cast<std::size_t>(y) * image.width + x]; };
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Rounds down to the block's first pixel: with factor 3, x = 7 gives 7 - 1 = 6. Comparing
      // each pixel with that corner is enough to prove the whole block has one colour.
      const int blockX = x - x % factor;
      const int blockY = y - y % factor;
      if (at(x, y) == at(blockX, blockY)) continue;
      error = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is not of the colour of the " +
              std::to_string(factor) + " x " + std::to_string(factor) + " block it is in, which begins at (" +
              std::to_string(blockX) + ", " + std::to_string(blockY) + "): at --scale " + std::to_string(factor) +
              " each block is one pixel of the icon";
      return false;
    }
  }
  for (int y = 0; y < shrunk.height; ++y) {
    // Every block is now known to be uniform, so its top left pixel stands for all of it.
    for (int x = 0; x < shrunk.width; ++x) shrunk.indices.push_back(at(x * factor, y * factor));
  }
  small = std::move(shrunk);
  return true;
}

bool IconToPng(const std::filesystem::path& in, const std::filesystem::path& out, int scale, std::string& error) {
  IndexedImage icon;
  if (!ReadIconFile(in, icon, error)) return false;
  // Enlarging repeats palette numbers and never blends them, so PngToIcon at the same scale gets
  // the icon back. The pixel shape is stored with the picture and does not change its size in
  // pixels.
  return WritePng(out, Enlarge(icon, scale), error, kScreenPixelShape);
}

bool PngToIcon(const std::filesystem::path& in, const std::filesystem::path& out, int scale, std::string& error) {
  // One read of one open file: the size that is checked is that of the
  // pixels converted. The header first, so a large picture is refused
  // before its pixels are decoded.
  std::vector<std::uint8_t> png;
  if (!ReadWholeFile(in, kMaxPngFileBytes, png, error)) return false;
  const std::optional<PictureSize> size = PngSize(png, error);
  IndexedImage picture;
  IndexedImage icon;
  // The order matters: each step runs only if those before it succeeded, so size is dereferenced
  // only when present, and Shrink sees only a picture of exactly 32 * scale a side. Whichever step
  // fails has set error.
  if (!size || !CheckIconSize(*size, scale, error) || !DecodePng(png, picture, error) ||
      !Shrink(picture, scale, icon, error)) {
    error = in.string() + ": " + error;
    return false;
  }
  return WriteWholeFile(out, EncodeIconFile(icon), error);
}

bool TextToIcon(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(in, kMaxIconTextBytes, bytes, error)) return false;
  IndexedImage icon;
  // The view shares the memory of bytes, which must stay alive and unchanged until parsing is
  // done.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ParseIconText(text, icon, error)) {
    error = in.string() + ": " + error;
    return false;
  }
  return WriteWholeFile(out, EncodeIconFile(icon), error);
}

bool IconText(const std::filesystem::path& in, std::string& text, std::string& error) {
  IndexedImage icon;
  if (!ReadIconFile(in, icon, error)) return false;
  // Assigned only after a successful read, so text keeps its old value on failure.
  text = FormatIconText(icon, IconNameOf(in));
  return true;
}

bool IconToText(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error) {
  std::string text;
  // Goes through the same function that serves standard output, so a file gets the same text as a
  // terminal would.
  if (!IconText(in, text, error)) return false;
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  return WriteWholeFile(out, std::span(first, text.size()), error);
}

}  // namespace tarvo
