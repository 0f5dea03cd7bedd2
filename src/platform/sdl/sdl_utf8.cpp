/*
 * Converts text one character at a time, from UTF-8 to code points and from code page 437 to
 * UTF-8.
 */
#include "tarvo/platform/sdl/sdl_utf8.h"

#include <cstdint>

#include "tarvo/platform/screen/codepage437.h"
#include "tarvo/platform/screen/utf8.h"

namespace tarvo {

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> codePoints;
  for (std::size_t at = 0; at < utf8.size();) {
    if (const std::optional<char32_t> u = NextUtf8Character(utf8, at)) codePoints.push_back(*u);
  }
  return codePoints;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  // The cast keeps bytes above 127 from turning negative where char is signed.
  for (char c : cp437) AppendUtf8(Cp437ToUnicode(static_cast<std::uint8_t>(c)), out);
  return out;
}

}  // namespace tarvo
