/*
 * Loads a console font into memory and tells its two versions apart by their leading magic bytes.
 * The whole file is read first, and the parser for its version then takes the header, the glyph
 * rows and, if a flag announces one, the Unicode table. Glyphs have to be read before the table,
 * because the table readers use the glyph count as their bound and fill the character lists sized
 * along with it. Failures come back as an empty optional with the reason in error.
 */
#include "psf_font.h"

#include <zlib.h>

#include <cstddef>
#include <span>
#include <string_view>

#include "tarvo/platform/screen/utf8.h"

namespace tarvo::fontgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib reads plain files unchanged, so compressed and uncompressed fonts
// take the same path.
std::optional<Bytes> ReadWholeFile(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  Bytes bytes;
  std::uint8_t chunk[65536];
  // gzread gives the number of bytes unpacked, 0 at the end and a negative number on an error, so
  // the last value tells a finished read from a broken one after the loop.
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool failed = got < 0;
  gzclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

// Low byte first: 0x34 0x12 gives 0x1234. There is no bounds check, so callers make sure that at +
// 1 lies within the span.
std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }

bool ReadGlyphs(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count, std::size_t glyphBytes,
                PsfFont& font) {
  // For 256 glyphs of 16 bytes at offset 4, the file needs at least 4100 bytes.
  if (offset + count * glyphBytes > bytes.size()) return false;
  for (std::size_t g = 0; g < count; ++g) {
    const auto* first = bytes.data() + offset + g * glyphBytes;
    font.glyphs.emplace_back(first, first + glyphBytes);
  }
  // One empty list per glyph, so the table readers can index by glyph, and a font without a table
  // still has lists to match its glyphs.
  font.characters.resize(count);
  return true;
}

// Version 1: 16-bit entries per glyph, 0xFFFE starts the sequences,
// 0xFFFF ends the glyph's list.
void ReadTable1(std::span<const std::uint8_t> table, PsfFont& font) {
  std::size_t glyph = 0;
  bool inSequences = false;
  // Stops at the last whole entry, ignoring an odd byte, and once every glyph has had its list.
  // The entries 0x0041, 0xFFFE, 0x0065, 0x0301, 0xFFFF give the glyph only 0x0041.
  for (std::size_t at = 0; at + 1 < table.size() && glyph < font.glyphs.size(); at += 2) {
    const std::uint32_t value = Le16(table, at);
    if (value == 0xFFFF) {
      ++glyph;
      inSequences = false;
    } else if (value == 0xFFFE) {
      inSequences = true;
    } else if (!inSequences) {
      font.characters[glyph].push_back(value);
    }
  }
}

// Version 2: UTF-8 characters per glyph, 0xFE starts the sequences, 0xFF
// ends the glyph's list.
bool ReadTable2(std::span<const std::uint8_t> table, PsfFont& font) {
  std::size_t glyph = 0;
  bool inSequences = false;
  std::size_t at = 0;
  while (at < table.size() && glyph < font.glyphs.size()) {
    // The bytes 0xFE and 0xFF never occur in UTF-8, so testing for them first cannot mistake part
    // of a character for a marker.
    if (table[at] == 0xFF) {
      ++glyph;
      inSequences = false;
      ++at;
    } else if (table[at] == 0xFE) {
      inSequences = true;
      ++at;
    } else {
      // The view spans the whole table because at counts from its start. This branch relies on the
      // call to move at past the character.
      const std::string_view text(reinterpret_cast<const char*>(table.data()), table.size());
      const std::optional<char32_t> value = NextUtf8Character(text, at);
      if (!value) return false;
      if (!inSequences) font.characters[glyph].push_back(*value);
    }
  }
  // A table that ends early is accepted; the glyphs it did not reach keep empty lists.
  return true;
}

std::optional<PsfFont> ParsePsf1(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 4) {
    error = "truncated header";
    return std::nullopt;
  }
  const std::uint8_t mode = bytes[2];
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  PsfFont font;
  font.width = 8;
  font.height = bytes[3];
  if (!ReadGlyphs(bytes, 4, count, font.height, font)) {
    error = "truncated glyph data";
    return std::nullopt;
  }
  // ReadGlyphs has already shown that the glyph data fits, so the table's offset is at most the
  // size of the file.
  if (mode & 0x02) ReadTable1(bytes.subspan(4 + count * font.height), font);
  return font;
}

std::optional<PsfFont> ParsePsf2(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 32) {
    error = "truncated header";
    return std::nullopt;
  }
  const std::size_t headerSize = Le32(bytes, 8);
  const bool hasTable = Le32(bytes, 12) & 0x01;
  const std::size_t count = Le32(bytes, 16);
  const std::size_t glyphBytes = Le32(bytes, 20);
  PsfFont font;
  font.height = static_cast<int>(Le32(bytes, 24));
  font.width = static_cast<int>(Le32(bytes, 28));
  // Each row is padded to whole bytes: a 12 x 24 glyph takes (12 + 7) / 8 = 2 bytes a row, 48 in
  // all.
  if (glyphBytes != static_cast<std::size_t>(font.height) * ((font.width + 7) / 8)) {
    error = "glyph size does not match width and height";
    return std::nullopt;
  }
  if (!ReadGlyphs(bytes, headerSize, count, glyphBytes, font)) {
    error = "truncated glyph data";
    return std::nullopt;
  }
  if (hasTable && !ReadTable2(bytes.subspan(headerSize + count * glyphBytes), font)) {
    error = "malformed Unicode table";
    return std::nullopt;
  }
  return font;
}

}  // namespace

std::optional<PsfFont> ReadPsfFont(const std::string& path, std::string& error) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  const std::span<const std::uint8_t> all(*bytes);
  // The sizes are tested before the bytes, so a file too short for a magic number falls through to
  // the error at the end.
  if (all.size() >= 2 && all[0] == 0x36 && all[1] == 0x04) return ParsePsf1(all, error);
  if (all.size() >= 4 && all[0] == 0x72 && all[1] == 0xB5 && all[2] == 0x4A && all[3] == 0x86) {
    return ParsePsf2(all, error);
  }
  error = path + " is not a PSF font";
  return std::nullopt;
}

}  // namespace tarvo::fontgen
