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
    error = in.string() + ": " + error;
    return false;
  }
  return true;
}

// An icon's name is its file name without the extension, in capitals.
std::string IconNameOf(const std::filesystem::path& file) {
  std::string name = file.stem().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

}  // namespace

std::size_t IconFileBytes() { return ImageBufferBytes(kIconSide, kIconSide); }

bool CheckIconSize(PictureSize size, std::string& error) {
  if (size.width == kIconSide && size.height == kIconSide) return true;
  error = "the image is " + std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, an icon is " +
          std::to_string(kIconSide) + " x " + std::to_string(kIconSide);
  return false;
}

bool DecodeIconFile(std::span<const std::uint8_t> bytes, IndexedImage& icon, std::string& error) {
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
      large.indices.push_back(image.indices[static_cast<std::size_t>(y / factor) * image.width + x / factor]);
    }
  }
  return large;
}

bool IconToPng(const std::filesystem::path& in, const std::filesystem::path& out, int scale, std::string& error) {
  IndexedImage icon;
  if (!ReadIconFile(in, icon, error)) return false;
  std::vector<std::uint8_t> png;
  return EncodePng(Enlarge(icon, scale), png, error) && WriteWholeFile(out, png, error);
}

bool PngToIcon(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error) {
  // The size first: a large picture is refused before its pixels are read.
  const std::optional<PictureSize> size = ReadPngSize(in, error);
  IndexedImage icon;
  if (!size || !CheckIconSize(*size, error) || !ReadPng(in, icon, error)) {
    error = in.string() + ": " + error;
    return false;
  }
  return WriteWholeFile(out, EncodeIconFile(icon), error);
}

bool TextToIcon(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(in, kMaxIconTextBytes, bytes, error)) return false;
  IndexedImage icon;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ParseIconText(text, icon, error)) {
    error = in.string() + ": " + error;
    return false;
  }
  return WriteWholeFile(out, EncodeIconFile(icon), error);
}

bool IconToText(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error) {
  IndexedImage icon;
  if (!ReadIconFile(in, icon, error)) return false;
  const std::string text = FormatIconText(icon, IconNameOf(in));
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  return WriteWholeFile(out, std::span(first, text.size()), error);
}

}  // namespace tarvo
