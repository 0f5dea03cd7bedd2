// The icon tool's text form and the 518-byte icon file: text it accepts is
// comments and exactly the 32 rows that the icon formats back to, and an
// icon file it accepts is exactly 518 bytes announcing 32 x 32; either
// icon survives a round trip through both forms.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The lines of a text form that are not comments, without their "\r".
std::vector<std::string_view> Rows(std::string_view text) {
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.starts_with('#')) rows.push_back(line);
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  IndexedImage icon;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ParseIconText(text, icon, error)) {
    FUZZ_CHECK(Rows(text) == Rows(FormatIconText(icon, "FUZZ")));
    CheckRoundTrips(icon);
  } else {
    FUZZ_CHECK(error.starts_with("line "));
  }
  if (DecodeIconFile(bytes, icon, error)) {
    FUZZ_CHECK(size == IconFileBytes() && bytes[0] == kIconSide - 1 && bytes[1] == 0 && bytes[2] == kIconSide - 1 &&
               bytes[3] == 0);
    CheckRoundTrips(icon);
  }
  return 0;
}
