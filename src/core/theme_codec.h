#pragma once
/// @file
/// The theme and configuration files' formats: the colour words of a theme,
/// the 68-byte theme file and the 10-byte configuration record, encoded and
/// decoded with no file, screen or global state involved.
#include <array>
#include <cstdint>
#include <span>

#include "tarvo/core/short_string.h"

namespace tarvo {

/// Word order of a theme's colour block.
enum ThemeWord : int {
  kDesktopColour = 0,
  kDesktopTextColour = 1,
  kWindowColour = 2,
  kButtonColour = 3,
  kTextboxColour = 4,
  kTextboxTextColour = 5,
  kWindowTextColour = 6,
  kWindowBorderColour = 7,
  kWindowTitleColour = 8,
  kLight3dColour = 9,
  kShadow3dColour = 10,
  kSelectionColour = 11,
  kSelectionTextColour = 12,
};

inline constexpr int kThemeWordCount = 13;
inline constexpr int kThemeColourBytes = 26;
inline constexpr int kThemeFileBytes = 68;
inline constexpr int kThemeTextCapacity = 20;
/// Where a theme file's name and author fields start.
inline constexpr std::size_t kThemeNameOffset = kThemeColourBytes;
inline constexpr std::size_t kThemeAuthorOffset = kThemeNameOffset + 1 + kThemeTextCapacity;
inline constexpr int kConfigFileBytes = 10;
inline constexpr int kThemeNameCapacity = 8;

struct ThemeColors {
  std::array<std::uint16_t, kThemeWordCount> words{};
  std::uint16_t& operator[](int word) { return words[word]; }
  std::uint16_t operator[](int word) const { return words[word]; }
  /// The low byte of a word, as views copy it into their colour fields.
  std::uint8_t Byte(int word) const { return static_cast<std::uint8_t>(words[word] & 0xFF); }
  bool operator==(const ThemeColors&) const = default;
};

inline constexpr ThemeColors kDefaultTheme{{9, 0, 3, 3, 15, 0, 0, 1, 15, 7, 8, 1, 15}};

struct SystemConfig {
  std::uint8_t soundOn = 0;
  ShortString themeName;  ///< at most 8 characters
};

/// The 26-byte colour block of a theme file and back (16-bit little-endian).
std::array<std::uint8_t, kThemeColourBytes> EncodeColours(const ThemeColors& colours);
ThemeColors DecodeColours(const std::uint8_t* bytes);

/// A whole theme file: the colour block, then the display name and the
/// author's name, each a length byte and room for 20 characters.
struct ThemeFile {
  ThemeColors colours;
  ShortString name;    ///< at most 20 characters
  ShortString author;  ///< at most 20 characters
  bool operator==(const ThemeFile&) const = default;
};

/// Names are cut to 20 characters and every byte after a name is 0.
std::array<std::uint8_t, kThemeFileBytes> EncodeThemeFile(const ThemeFile& theme);
/// A length byte above 20 still gives only the 20 characters of its field:
/// nothing is read across into the next one.
ThemeFile DecodeThemeFile(std::span<const std::uint8_t, kThemeFileBytes> bytes);

/// The configuration record: the sound switch, then the theme's name as a
/// length byte and room for 8 characters (a longer name is cut, and a
/// length byte above 8 still gives only the 8).
std::array<std::uint8_t, kConfigFileBytes> EncodeConfigFile(const SystemConfig& config);
SystemConfig DecodeConfigFile(std::span<const std::uint8_t, kConfigFileBytes> bytes);

}  // namespace tarvo
