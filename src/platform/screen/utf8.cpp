/*
 * Converts between UTF-8 bytes and Unicode code points, one character at a time. The decoder reads
 * at a position the caller holds and moves it on by at least one byte, even on malformed input, so
 * a loop over a text always advances. The encoder appends to the caller's string.
 */
#include "tarvo/platform/screen/utf8.h"

namespace tarvo {
namespace {

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could start only overlong forms, so they cannot lead.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The position must lie inside the text, since its byte is read unchecked.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& at) {
  // Both tables are indexed by sequence length; entry 0 is never reached.
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = SequenceLength(lead);
  if (length == 0 || at + length > text.size()) {
    ++at;
    return std::nullopt;
  }
  char32_t u = lead & kLeadMask[length];
  int taken = 1;
  while (taken < length && IsContinuation(static_cast<unsigned char>(text[at + taken]))) {
    // Each byte adds six bits: E2 82 AC goes 2, 82, 20AC.
    u = (u << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3F);
    ++taken;
  }
  // A byte that broke the sequence stays unread and starts the next call.
  at += taken;
  // Truncated, overlong, surrogate or out-of-range forms stand for nothing.
  if (taken != length || u < kSmallest[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  return u;
}

void AppendUtf8(char32_t u, std::string& out) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    // U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace tarvo
