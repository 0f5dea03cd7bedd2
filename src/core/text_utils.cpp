/*
 * Checks, fills and converts short texts without keeping any state. Results built from a caller's
 * text pass through Clip, so they hold at most 255 characters.
 */
#include "tarvo/core/text_utils.h"

#include <string>

namespace tarvo {

namespace {

// Path separators, the colon, wild cards, spaces and codes above 126 are refused. The argument is
// unsigned so that high codes do not turn negative.
bool IsFileNameChar(unsigned char c) {
  return c == 33 || (c >= 35 && c <= 41) || c == 45 || c == 46 || (c >= 48 && c <= 57) || (c >= 64 && c <= 90) ||
         c == 94 || c == 95 || (c >= 97 && c <= 123) || c == 125 || c == 126;
}

}  // namespace

// The first dot splits the name: ABCDEFGH.TXT has it at 8 with 12 - 8 - 1 = 3 characters after it,
// and passes.
bool IsValidFileName(std::string_view name) {
  if (name.empty()) return false;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    if (name.size() > 8) return false;
  } else if (dot > 8 || name.size() - dot - 1 > 3) {
    return false;
  }
  for (const char c : name) {
    if (!IsFileNameChar(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

ShortString ReplaceFirst(std::string_view text, std::string_view marker, std::string_view value) {
  // An empty marker would be found at 0 and put the value in front, so it counts as absent.
  const std::size_t at = marker.empty() ? std::string_view::npos : text.find(marker);
  if (at == std::string_view::npos) return Clip(text);
  ShortString result(text.substr(0, at));
  result += value;
  result += text.substr(at + marker.size());
  return Clip(result);
}

ShortString UpperCase(std::string_view text) {
  ShortString result = Clip(text);
  for (char& c : result) {
    // Accented code page 437 letters stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return result;
}

ShortString DosErrorText(std::int16_t code) {
  switch (code) {
    case 1: return "Invalid function";
    case 2: return "File not found";
    case 3: return "Path not found";
    case 4: return "Too many open files";
    case 5: return "Access denied";
    case 6: return "Invalid handle";
    case 12: return "Invalid access mode";
    case 15: return "Invalid drive number";
    case 16: return "Cannot remove current directory";
    case 17: return "Cannot rename across drives";
    case 150: return "Disk is write protected";
    case 152: return "Drive not ready";
    case 162: return "Hardware failure";
    default: return ReplaceFirst("Unknown error (DOS error code %s)", "%s", std::to_string(code));
  }
}

}  // namespace tarvo
