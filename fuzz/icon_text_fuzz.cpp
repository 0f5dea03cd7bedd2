// The icon tool's text form and the 518-byte icon file: text it accepts is
// a 32 x 32 icon of palette numbers that formats back to text reading the
// same, and an icon file it accepts is exactly 518 bytes announcing 32 x 32
// whose pixels survive a round trip through both forms.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "tarvo-icon/icon_convert.h"
#include "tarvo-icon/icon_text.h"

namespace {

using namespace tarvo;

bool IsIcon(const IndexedImage& icon) {
  return icon.width == kIconSide && icon.height == kIconSide &&
         icon.indices.size() == static_cast<std::size_t>(kIconSide * kIconSide) &&
         std::all_of(icon.indices.begin(), icon.indices.end(), [](std::uint8_t i) { return i < 16; });
}

void CheckRoundTrips(const IndexedImage& icon) {
  FUZZ_CHECK(IsIcon(icon));
  IndexedImage again;
  std::string error;
  FUZZ_CHECK(ParseIconText(FormatIconText(icon, "FUZZ"), again, error));
  FUZZ_CHECK(again.indices == icon.indices);
  const std::vector<std::uint8_t> file = EncodeIconFile(icon);
  FUZZ_CHECK(file.size() == IconFileBytes());
  FUZZ_CHECK(DecodeIconFile(file, again, error));
  FUZZ_CHECK(again.indices == icon.indices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  IndexedImage icon;
  std::string error;
  if (ParseIconText({reinterpret_cast<const char*>(data), size}, icon, error)) {
    CheckRoundTrips(icon);
  } else {
    FUZZ_CHECK(error.starts_with("line "));
  }
  if (DecodeIconFile(bytes, icon, error)) {
    FUZZ_CHECK(size == IconFileBytes() && bytes[0] == kIconSide - 1 && bytes[1] == 0 &&
               bytes[2] == kIconSide - 1 && bytes[3] == 0);
    CheckRoundTrips(icon);
  }
  return 0;
}
