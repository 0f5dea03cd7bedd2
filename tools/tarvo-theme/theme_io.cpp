/*
 * Moves whole files between host paths and memory, and turns texts and colour words into printable
 * form. Reading a theme takes two steps: the bytes are fetched at their exact size, then decoded.
 * Failures come back through error, and no state is kept.
 */
#include "tarvo-theme/theme_io.h"

#include <cstdio>
#include <vector>

#include "tarvo/platform/files/whole_file.h"
#include "tarvo/platform/screen/palette.h"

namespace tarvo {

namespace {

constexpr std::uintmax_t kMaxTextBytes = 1 << 16;

}  // namespace

bool ReadThemeBytes(const std::filesystem::path& file, ThemeBytes& bytes, std::string& error) {
  std::vector<std::uint8_t> read;
  // The copy below has no bounds check of its own and relies on this exact size. On failure bytes
  // stays untouched.
  if (!ReadFileOfExactSize(file, kThemeFileBytes, "a theme file", read, error)) return false;
  std::copy(read.begin(), read.end(), bytes.begin());
  return true;
}

std::optional<ThemeFile> ReadThemeFile(const std::filesystem::path& file, std::string& error) {
  ThemeBytes bytes{};
  if (!ReadThemeBytes(file, bytes, error)) return std::nullopt;
  return DecodeThemeFile(bytes);
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file, kMaxTextBytes, bytes, error)) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteTextFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
  return WriteWholeFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::optional<int> PaletteColour(std::uint16_t word) {
  if (word >= kEgaPalette.size()) return std::nullopt;
  return word;
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  // The unsigned type matters: as a signed char, byte 0x9C would be negative, pass for a control
  // character and print as FFFFFF9C.
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c >= 32 && c < 127) {
      quoted += static_cast<char>(c);
    } else {
      // Room for four characters, such as \x9C, and the closing zero.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      quoted += escape;
    }
  }
  return quoted + "\"";
}

// Word 18 gives 2 here, while PaletteColour(18) gives none.
int ShownColour(std::uint16_t word) { return word & 0x0F; }

std::string ColourWord(std::uint16_t word) {
  if (const auto colour = PaletteColour(word)) return std::string(kColourNames[*colour]);
  return std::to_string(word);
}

}  // namespace tarvo
