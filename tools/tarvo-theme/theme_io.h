#pragma once
// Reading and writing whole theme files (68 bytes) and text outputs for
// the theme tool, with messages that name the file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tarvo/core/theme_codec.h"

namespace tarvo {

using ThemeBytes = std::array<std::uint8_t, kThemeFileBytes>;

// False with a message for a file that cannot be read or is not 68 bytes.
[[nodiscard]] bool ReadThemeBytes(const std::filesystem::path& file, ThemeBytes& bytes, std::string& error);
// The same, decoded.
std::optional<ThemeFile> ReadThemeFile(const std::filesystem::path& file, std::string& error);
// A text input of reasonable size.
[[nodiscard]] bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error);
// Replaces the file whole (or fails and leaves it as it was).
[[nodiscard]] bool WriteTextFile(const std::filesystem::path& file, std::string_view text, std::string& error);

// The text in double quotes, with \" \\ and \xHH for bytes outside 32..126.
std::string QuotedText(std::string_view text);

// The palette colour a word names; none for a word outside 0..15.
std::optional<int> PaletteColour(std::uint16_t word);
// The colour the screen paints for a word: its low four bits, as the
// surface takes them.
int ShownColour(std::uint16_t word);
// "light blue", or the number for a word outside 0..15.
std::string ColourWord(std::uint16_t word);

}  // namespace tarvo
