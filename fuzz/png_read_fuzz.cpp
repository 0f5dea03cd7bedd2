// PNG decoding of any bytes: a picture it accepts has sides of 1 to 4096,
// one palette number 0..15 per pixel, the size the header-only read
// reports, and comes back unchanged when encoded and decoded again, with
// the screen's pixel shape or without. Anything else is refused with a
// reason.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "tarvo/platform/images/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  const std::span<const std::uint8_t> bytes(data, size);
  IndexedImage image;
  std::string error;
  if (!DecodePng(bytes, image, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(image.width >= 1 && image.width <= 4096 && image.height >= 1 && image.height <= 4096);
  FUZZ_CHECK(image.indices.size() == static_cast<std::size_t>(image.width) * image.height);
  FUZZ_CHECK(std::all_of(image.indices.begin(), image.indices.end(), [](std::uint8_t i) { return i < 16; }));
  const auto announced = PngSize(bytes, error);
  FUZZ_CHECK(announced && announced->width == image.width && announced->height == image.height);

  for (const std::optional<PixelShape> shape : {std::optional<PixelShape>(), std::optional(kScreenPixelShape)}) {
    std::vector<std::uint8_t> written;
    FUZZ_CHECK(EncodePng(image, written, error, shape));
    IndexedImage reread;
    FUZZ_CHECK(DecodePng(written, reread, error));
    FUZZ_CHECK(reread.width == image.width && reread.height == image.height && reread.indices == image.indices);
  }
  return 0;
}
