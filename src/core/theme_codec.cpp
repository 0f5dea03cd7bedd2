/*
 * Converts themes and configurations to and from fixed-size byte records. The whole-file functions
 * are built from two pairs of helpers, one for colour words and one for length-prefixed text, and
 * the encoders start from zeroed arrays, so unused text bytes stay 0.
 */
#include "tarvo/core/theme_codec.h"

#include <algorithm>

namespace tarvo {

std::array<std::uint8_t, kThemeColourBytes> EncodeColours(const ThemeColors& colours) {
  std::array<std::uint8_t, kThemeColourBytes> bytes{};
  for (int word = 0; word < kThemeWordCount; ++word) {
    bytes[2 * word] = static_cast<std::uint8_t>(colours[word] & 0xFF);
    // Low byte first: 0x010F is stored as 0F 01.
    bytes[2 * word + 1] = static_cast<std::uint8_t>(colours[word] >> 8);
  }
  return bytes;
}

// The pointer carries no length, so the caller must supply at least 26 readable bytes.
ThemeColors DecodeColours(const std::uint8_t* bytes) {
  ThemeColors colours;
  for (int word = 0; word < kThemeWordCount; ++word) {
    colours[word] = static_cast<std::uint16_t>(bytes[2 * word] | bytes[2 * word + 1] << 8);
  }
  return colours;
}

namespace {

// A length byte and room for `capacity` characters.
template <std::size_t capacity>
void EncodeText(std::string_view text, std::span<std::uint8_t, 1 + capacity> field) {
  // Clipping first keeps both the copy and the length byte within the field.
  const ShortString clipped = Clip(text, capacity);
  field[0] = static_cast<std::uint8_t>(clipped.size());
  std::copy(clipped.begin(), clipped.end(), field.begin() + 1);
}

template <std::size_t capacity>
ShortString DecodeText(std::span<const std::uint8_t, 1 + capacity> field) {
  // With a capacity of 20, a length byte of 200 gives 20 characters and one of 5 gives 5.
  const std::size_t length = std::min<std::size_t>(field[0], capacity);
  return ShortString(reinterpret_cast<const char*>(field.data() + 1), length);
}

}  // namespace

std::array<std::uint8_t, kThemeFileBytes> EncodeThemeFile(const ThemeFile& theme) {
  std::array<std::uint8_t, kThemeFileBytes> bytes{};
  const auto colours = EncodeColours(theme.colours);
  std::copy(colours.begin(), colours.end(), bytes.begin());
  // The fixed extents let the compiler check the layout: colours fill bytes 0 to 25, the name 26
  // to 46 and the author 47 to 67, 68 in all.
  const std::span<std::uint8_t, kThemeFileBytes> all(bytes);
  EncodeText<kThemeTextCapacity>(theme.name, all.subspan<kThemeNameOffset, 1 + kThemeTextCapacity>());
  EncodeText<kThemeTextCapacity>(theme.author, all.subspan<kThemeAuthorOffset, 1 + kThemeTextCapacity>());
  return bytes;
}

// The values are given by position, so they must follow the member order of ThemeFile.
ThemeFile DecodeThemeFile(std::span<const std::uint8_t, kThemeFileBytes> bytes) {
  return {DecodeColours(bytes.data()),
          DecodeText<kThemeTextCapacity>(bytes.subspan<kThemeNameOffset, 1 + kThemeTextCapacity>()),
          DecodeText<kThemeTextCapacity>(bytes.subspan<kThemeAuthorOffset, 1 + kThemeTextCapacity>())};
}

std::array<std::uint8_t, kConfigFileBytes> EncodeConfigFile(const SystemConfig& config) {
  std::array<std::uint8_t, kConfigFileBytes> bytes{};
  // The switch is stored as it stands, so values other than 0 and 1 survive a round trip. With the
  // name's 1 + 8 bytes it fills the 10.
  bytes[0] = config.soundOn;
  EncodeText<kThemeNameCapacity>(config.themeName, std::span(bytes).subspan<1, 1 + kThemeNameCapacity>());
  return bytes;
}

SystemConfig DecodeConfigFile(std::span<const std::uint8_t, kConfigFileBytes> bytes) {
  return {bytes[0], DecodeText<kThemeNameCapacity>(bytes.subspan<1, 1 + kThemeNameCapacity>())};
}

}  // namespace tarvo
