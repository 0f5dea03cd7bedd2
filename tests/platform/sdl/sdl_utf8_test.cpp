/*
 * Checks the conversions between UTF-8 and code points and from code page 437 to UTF-8. The
 * decoder is tested first on fixed byte strings, valid and malformed, and then serves to check the
 * encoder over the characters 32 to 255.
 */
#include "tarvo/platform/sdl/sdl_utf8.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/named_case.h"
#include "tarvo/platform/screen/codepage437.h"

namespace tarvo {
namespace {

struct DecodeCase {
  const char* name;
  std::string_view utf8;
  // Malformed bytes leave no replacement character behind, so an empty list means the whole input
  // was dropped, while valid characters around a bad sequence stay.
  std::vector<char32_t> expected;
};

class DecodeUtf8Test : public test::CaseTest<DecodeCase> {};

TEST_P(DecodeUtf8Test, GivesTheCodePoints) { EXPECT_EQ(DecodeUtf8(GetParam().utf8), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeUtf8Test,
    ::testing::Values(DecodeCase{"Empty", "", {}}, DecodeCase{"Ascii", "Az", {U'A', U'z'}},
                      DecodeCase{"TwoBytes", "\xC3\xA9", {0xE9}},
                      DecodeCase{"ThreeBytes", "\xE2\x82\xAC", {0x20AC}},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", {0x1F600}},
                      DecodeCase{"LoneContinuation", "a\x80" "b", {U'a', U'b'}},
                      DecodeCase{"OverlongTwoBytes", "\xC0\x80", {}},
                      DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", {}},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", {}},
                      DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", {}},
                      DecodeCase{"CutAtTheEnd", "a\xE2\x82", {U'a'}},
                      DecodeCase{"CutBeforeAnotherCharacter", "\xE2\x82" "A", {U'A'}},
                      DecodeCase{"InvalidLead", "\xFF" "b", {U'b'}}),
    test::CaseName());
// clang-format on

TEST(Cp437ToUtf8, EncodesEveryCharacterAsItsUnicodeForm) {
  EXPECT_EQ(Cp437ToUtf8("Theme Editor"), "Theme Editor");
  // 0x82 is U+00E9, two bytes in UTF-8; the box-drawing characters below need three, as 0xDA is
  // U+250C.
  EXPECT_EQ(Cp437ToUtf8("\x82t\x82"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4"), "\xE2\x94\x8C\xE2\x94\x80");
  // Round trip through the decoder for all of code page 437's graphic range.
  for (int c = 32; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    const std::vector<char32_t> decoded = DecodeUtf8(Cp437ToUtf8(one));
    // The decoder drops malformed sequences, so a wrongly encoded character would already show
    // here as a wrong count.
    ASSERT_EQ(decoded.size(), 1u) << c;
    EXPECT_EQ(decoded[0], Cp437ToUnicode(static_cast<std::uint8_t>(c))) << c;
  }
}

}  // namespace
}  // namespace tarvo
