/*
 * Pins the mapping between one-byte character codes and Unicode in both directions. A table of
 * known pairs fixes individual values, a walk over the 256 codes shows that no two share a code
 * point and that each maps back to itself, and the last test lists code points that must map to
 * nothing.
 */
#include "tarvo/platform/screen/codepage437.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvo {
namespace {

TEST(Codepage437Test, KnownCharacters) {
  const struct {
    std::uint8_t cp437;
    char32_t unicode;
  } cases[] = {
      {0x00, 0x0000}, {0x01, 0x263A}, {0x0D, 0x266A}, {0x18, 0x2191}, {0x19, 0x2193}, {0x1A, 0x2192},
      {0x1B, 0x2190}, {0x1F, 0x25BC}, {' ', ' '},     {'A', 'A'},     {'~', '~'},     {0x7F, 0x2302},
      {0x80, 0x00C7}, {0x82, 0x00E9}, {0x9E, 0x20A7}, {0xB3, 0x2502}, {0xC9, 0x2554}, {0xDB, 0x2588},
      {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.cp437), c.unicode) << "character " << int(c.cp437);
    EXPECT_EQ(UnicodeToCp437(c.unicode), c.cp437) << "U+" << std::hex << unsigned(c.unicode);
  }
}

TEST(Codepage437Test, EveryCharacterRoundTrips) {
  std::set<char32_t> seen;
  for (int c = 0; c < 256; ++c) {
    const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(c));
    EXPECT_TRUE(seen.insert(u).second) << "character " << c << " shares U+" << std::hex << unsigned(u);
    EXPECT_EQ(UnicodeToCp437(u), c) << "character " << c;
  }
}

TEST(Codepage437Test, ControlCharactersAndOthersHaveNoCharacter) {
  // Starts at 1 because U+0000 does map, to code 0. U+0001 does not: code 1 shows as U+263A.
  for (char32_t u = 1; u < 32; ++u) EXPECT_FALSE(UnicodeToCp437(u)) << unsigned(u);
  // U+007F is refused although code 0x7F exists, since that code shows as U+2302.
  for (const char32_t u : {char32_t{0x7F}, char32_t{0x20AC}, char32_t{0x00C0}, char32_t{0x1F600}}) {
    EXPECT_FALSE(UnicodeToCp437(u)) << std::hex << unsigned(u);
  }
}

}  // namespace
}  // namespace tarvo
