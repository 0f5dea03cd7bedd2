/*
 * Converts the bytes of a theme file to editable text and back. Both directions take their keys
 * from kTextFields and the editor's tables, so what one writes the other knows. ThemeToText checks
 * the raw text fields before printing them, because decoding could hide bytes the text would lose.
 * TextToTheme takes keys in any order, each exactly once, gathers the values in a ThemeFile and
 * encodes it only when none is missing.
 */
#include "tarvo-theme/theme_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "editor/colour_selection.h"
#include "tarvo/platform/screen/codepage437.h"
#include "tarvo/platform/screen/palette.h"
#include "tarvo/platform/screen/utf8.h"

namespace tarvo {

namespace {

// The offset is that of the field's length byte; the characters start one byte later.
struct TextField {
  std::string_view key;
  int offset;
};
// The order is fixed: TextToTheme stores index 0 as the name and the other as the author.
constexpr std::array<TextField, 2> kTextFields{{{"name", kThemeNameOffset}, {"author", kThemeAuthorOffset}}};

constexpr std::size_t kKeys = kTextFields.size() + editor::kObjectCount;

// The keys of the text form: the two texts, then the elements in the
// editor's order.
std::string_view KeyName(std::size_t index) {
  // Indices 0 and 1 are the texts, so index 2 is the editor's first element.
  return index < kTextFields.size() ? kTextFields[index].key : editor::ObjectNames[index - kTextFields.size()];
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values, hence the unsigned char.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The field's text, or a message when the text form cannot carry it.
std::optional<std::string> FieldText(const ThemeBytes& bytes, const TextField& field, std::string& error) {
  const int length = bytes[field.offset];
  if (length > kThemeTextCapacity) {
    error = "the " + std::string(field.key) + "'s length byte is " + std::to_string(length) + ", above the " +
            std::to_string(kThemeTextCapacity) + " its field holds";
    return std::nullopt;
  }
  const auto first = bytes.begin() + field.offset + 1;
  // With length 5, the field's remaining 15 bytes must all be 0; with length 20 the range is empty
  // and passes.
  const auto stray = std::find_if(first + length, first + kThemeTextCapacity, [](std::uint8_t b) { return b != 0; });
  if (stray != first + kThemeTextCapacity) {
    error = "the " + std::string(field.key) + "'s field holds bytes other than 0 after its " + std::to_string(length) +
            " characters (the first at offset " + std::to_string(stray - bytes.begin()) +
            "), which the text form cannot carry";
    return std::nullopt;
  }
  return std::string(first, first + length);
}

// "U+20AC"
std::string CodePoint(char32_t u) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(u));
  return text;
}

// The text between double quotes, with \" \\ and \xHH, its UTF-8 stored as
// the screen's code page 437; none when malformed.
std::optional<std::string> Unquoted(std::string_view value, std::string& error) {
  // The size test keeps a lone quote, which is both front and back, from passing and making the
  // length below wrap around.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
    error = "the text must stand in double quotes";
    return std::nullopt;
  }
  const std::string_view inner = value.substr(1, value.size() - 2);
  std::string text;
  // Each branch moves i itself, by one for a plain character and by more for UTF-8 or an escape.
  for (std::size_t i = 0; i < inner.size();) {
    const char c = inner[i];
    if (c == '"') {
      error = "a double quote inside the text must be written \\\"";
      return std::nullopt;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t start = i;
      // This moves i past the whole character; start keeps its first byte for the message below.
      const std::optional<char32_t> u = NextUtf8Character(inner, i);
      if (!u) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(c));
        // Each character read so far is one byte in text, so its size plus one is the position in
        // characters, not in bytes.
        error = "the text is not UTF-8 (byte " + std::string(byte) + " at character " +
                std::to_string(text.size() + 1) + ")";
        return std::nullopt;
      }
      const std::optional<std::uint8_t> shown = UnicodeToCp437(*u);
      if (!shown) {
        error = "'" + std::string(inner.substr(start, i - start)) + "' (" + CodePoint(*u) +
                ") is not in code page 437, the character set of the screen";
        return std::nullopt;
      }
      // One byte is stored however long the UTF-8 was: é comes in as two bytes and is kept as
      // 0x82.
      text += static_cast<char>(*shown);
      continue;
    }
    ++i;
    if (c != '\\') {
      text += c;
      continue;
    }
    // i is now past the backslash. The bounds test comes first because a backslash may be the last
    // character of inner.
    if (i < inner.size() && (inner[i] == '"' || inner[i] == '\\')) {
      text += inner[i++];
      continue;
    }
    unsigned byte = 0;
    const char* hex = inner.data() + i + 1;
    // An x and two digits must still fit before inner[i] is read. from_chars has to stop right
    // after the second digit, so \x41 gives 65 while \x4G is refused.
    if (i + 3 > inner.size() || inner[i] != 'x' || std::from_chars(hex, hex + 2, byte, 16).ptr != hex + 2) {
      error = "a backslash starts only \\\", \\\\ or \\x and two hexadecimal digits";
      return std::nullopt;
    }
    // The byte is stored as a code page value without conversion, so \x82 and é give the same
    // text.
    text += static_cast<char>(byte);
    i += 3;
  }
  // The limit applies to the stored bytes, after unescaping: \x41 counts as one character, not
  // four.
  if (text.size() > kThemeTextCapacity) {
    error =
        "the text has " + std::to_string(text.size()) + " characters, more than " + std::to_string(kThemeTextCapacity);
    return std::nullopt;
  }
  return text;
}

std::optional<std::uint16_t> ColourValue(std::string_view value, std::string& error) {
  const std::string lower = Lower(value);
  for (std::size_t colour = 0; colour < kColourNames.size(); ++colour) {
    if (lower == kColourNames[colour]) return static_cast<std::uint16_t>(colour);
  }
  // The 16-bit type makes from_chars report 65536 as out of range, and it takes no minus sign. The
  // number must also fill the value, so "12px" fails. Words from 16 up are accepted, since
  // ThemeToText writes them as numbers.
  std::uint16_t number = 0;
  const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (!value.empty() && status == std::errc() && end == value.data() + value.size()) return number;
  error = "'" + std::string(value) + "' is no colour: give a name (black, blue, ... white) or a number 0..65535";
  return std::nullopt;
}

// A carriage return is dropped at the end only, which makes lines ending in CR LF read like plain
// ones.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool ThemeToText(const ThemeBytes& bytes, std::string& text, std::string& error) {
  text =
      "# A Tarvo theme; 'tarvo-theme from-text' makes its 68-byte theme file.\n"
      "# Colours by name (black, blue, green, cyan, red, magenta, brown, light grey,\n"
      "# dark grey, light blue, light green, light cyan, light red, light magenta,\n"
      "# yellow, white) or number; names and author in double quotes, at most 20\n"
      "# characters, with \\\" \\\\ and \\xHH for other bytes.\n";
  for (const TextField& field : kTextFields) {
    const std::optional<std::string> value = FieldText(bytes, field, error);
    // By now text already holds the heading and perhaps the name, so after a false result it is
    // incomplete.
    if (!value) return false;
    text += std::string(field.key) + ": " + QuotedText(*value) + "\n";
  }
  const ThemeColors colours = DecodeColours(bytes.data());
  for (std::size_t object = 0; object < editor::ObjectNames.size(); ++object) {
    text +=
        std::string(editor::ObjectNames[object]) + ": " + ColourWord(colours[editor::ObjectColourWord[object]]) + "\n";
  }
  return true;
}

bool TextToTheme(std::string_view text, ThemeBytes& bytes, std::string& error) {
  ThemeFile theme;
  // Serves both to refuse a second line for a key, naming the first, and to find missing keys at
  // the end.
  std::array<int, kKeys> seenAt{};  // line numbers, 0 = not yet
  int lineNumber = 0;
  // lineNumber is captured by reference, so a message names the line being read at the time of the
  // call.
  const auto fail = [&](const std::string& message) {
    error = "line " + std::to_string(lineNumber) + ": " + message;
    return false;
  };
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    // After a last line without a newline this goes past the end and stops the loop; a final
    // newline adds no empty line.
    start = end + 1;
    ++lineNumber;
    // A '#' opens a comment only at the start of a line; after a value it is part of that value.
    if (line.empty() || line.front() == '#') continue;
    // The first colon splits the line, so a colon inside a quoted text stays in the value.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      return fail("expected 'element: colour', 'name: \"...\"' or 'author: \"...\"'");
    const std::string key = Lower(Trimmed(line.substr(0, colon)));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    std::size_t index = 0;
    while (index < kKeys && Lower(KeyName(index)) != key) ++index;
    if (index == kKeys) return fail("'" + std::string(Trimmed(line.substr(0, colon))) + "' is no element of a theme");
    if (seenAt[index] != 0) return fail("'" + key + "' was given already on line " + std::to_string(seenAt[index]));
    seenAt[index] = lineNumber;
    std::string message;
    if (index < kTextFields.size()) {
      const std::optional<std::string> unquoted = Unquoted(value, message);
      if (!unquoted) return fail(key + ": " + message);
      (index == 0 ? theme.name : theme.author) = ShortString(*unquoted);
    } else {
      const std::optional<std::uint16_t> colour = ColourValue(value, message);
      if (!colour) return fail(message);
      // Taking off the two text keys gives the editor's index, which the table turns into the
      // word's place.
      theme.colours[editor::ObjectColourWord[index - kTextFields.size()]] = *colour;
    }
  }
  // Every key is required, so no field keeps a default unnoticed. The first missing one is named
  // without a line number, as no line is at fault.
  for (std::size_t index = 0; index < kKeys; ++index) {
    if (seenAt[index] != 0) continue;
    error = "'" + std::string(KeyName(index)) + "' is missing";
    return false;
  }
  // bytes is set only here, so every failure above leaves it unchanged.
  bytes = EncodeThemeFile(theme);
  return true;
}

}  // namespace tarvo
