// The window's text conversions: decoding any bytes as UTF-8 gives only
// Unicode scalar values, and what it keeps encodes back to the very bytes
// it came from, in order (so a text with nothing dropped comes back
// whole); code page 437 text survives the trip to UTF-8 and back, one code
// point per byte.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "tarvo/platform/screen/codepage437.h"
#include "tarvo/platform/sdl/sdl_utf8.h"

namespace {

using namespace tarvo;

// Encoding is done here on its own, so the decoder is checked against it.
std::string Encoded(const std::vector<char32_t>& codePoints) {
  std::string out;
  for (const char32_t u : codePoints) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += {static_cast<char>(0xC0 | u >> 6), static_cast<char>(0x80 | (u & 0x3F))};
    } else if (u < 0x10000) {
      out += {static_cast<char>(0xE0 | u >> 12), static_cast<char>(0x80 | (u >> 6 & 0x3F)),
              static_cast<char>(0x80 | (u & 0x3F))};
    } else {
      out += {static_cast<char>(0xF0 | u >> 18), static_cast<char>(0x80 | (u >> 12 & 0x3F)),
              static_cast<char>(0x80 | (u >> 6 & 0x3F)), static_cast<char>(0x80 | (u & 0x3F))};
    }
  }
  return out;
}

// Whether part is what remains of whole once some bytes are left out.
bool LeftOverOf(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<char32_t> decoded = DecodeUtf8(bytes);
  for (const char32_t u : decoded) FUZZ_CHECK(u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF));
  const std::string reencoded = Encoded(decoded);
  FUZZ_CHECK(DecodeUtf8(reencoded) == decoded);
  FUZZ_CHECK(LeftOverOf(reencoded, bytes));

  const std::vector<char32_t> fromCp437 = DecodeUtf8(Cp437ToUtf8(bytes));
  FUZZ_CHECK(fromCp437.size() == bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    FUZZ_CHECK(fromCp437[i] == Cp437ToUnicode(static_cast<std::uint8_t>(bytes[i])));
  }
  return 0;
}
