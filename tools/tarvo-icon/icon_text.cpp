/*
 * Turns an icon image into text a person can edit and back again. Both directions use the position
 * of a character in kIconLegend as the colour number, so the format and the parser cannot disagree
 * on colours. The formatter puts its header and legend on '#' lines, which the parser skips, so
 * its output for a 32 x 32 icon reads back to the same pixels. Parsing stops at the first fault
 * and names its place.
 */
#include "tarvo-icon/icon_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "tarvo-icon/icon_convert.h"
#include "tarvo/platform/screen/palette.h"

namespace tarvo {
namespace {

// Lays the legend out four colours to a line, padding all but the last of each line to 18
// characters so the columns align. Every line begins with '#', or ParseIconText would take it for
// pixels.
std::string LegendComment() {
  std::string text;
  for (std::size_t i = 0; i < kIconLegend.size(); ++i) {
    if (i % 4 == 0) text += "#";
    std::string entry = "  " + std::string(1, kIconLegend[i]) + " " + std::string(kColourNames[i]);
    if (i % 4 != 3) entry.resize(18, ' ');
    text += entry;
    if (i % 4 == 3) text += "\n";
  }
  return text;
}

std::string Where(int line, int column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

std::string Shown(char c) {
  if (c >= 0x20 && c <= 0x7E) return std::string("'") + c + "'";
  char hex[8];
  // The cast matters where char is signed: byte 0xE9 would otherwise be sign-extended and print as
  // 0xFFFFFFE9.
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
  return hex;
}

// Appends one row of pixels; false with the column at fault.
bool ParseRow(std::string_view row, int line, IndexedImage& icon, std::string& error) {
  for (std::size_t i = 0; i < row.size() && i < static_cast<std::size_t>(kIconSide); ++i) {
    const std::size_t colour = kIconLegend.find(row[i]);
    if (colour == std::string_view::npos) {
      error = Where(line, static_cast<int>(i) + 1) + "unknown character " + Shown(row[i]) + "; the legend is " +
              std::string(kIconLegend);
      return false;
    }
    icon.indices.push_back(static_cast<std::uint8_t>(colour));
  }
  if (row.size() != static_cast<std::size_t>(kIconSide)) {
    // The column is the first missing or first surplus pixel: 31 for a row of 30, 33 for a row of
    // 40.
    const int column = static_cast<int>(std::min(row.size(), static_cast<std::size_t>(kIconSide))) + 1;
    error = Where(line, column) + "the row has " + std::to_string(row.size()) + " pixels, an icon row has " +
            std::to_string(kIconSide);
    return false;
  }
  return true;
}

}  // namespace

std::string FormatIconText(const IndexedImage& icon, std::string_view name) {
  std::string text = "# " + std::string(name) + ": " + std::to_string(icon.width) + " x " +
                     std::to_string(icon.height) + " icon, one character per pixel\n" + LegendComment();
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      text += kIconLegend[icon.indices[static_cast<std::size_t>(y) * icon.width + x]];
    }
    text += '\n';
  }
  return text;
}

bool ParseIconText(std::string_view text, IndexedImage& icon, std::string& error) {
  // Rows collect in a scratch image, so icon keeps its old content when any row fails.
  IndexedImage parsed{kIconSide, 0, {}};
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    // A final newline leaves the text empty and ends the loop, so it does not count as another
    // row; a blank line elsewhere is a row of 0 pixels and fails.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (row.ends_with('\r')) row.remove_suffix(1);
    if (row.starts_with('#')) continue;
    if (parsed.height == kIconSide) {
      error = "line " + std::to_string(line) + ": an icon has " + std::to_string(kIconSide) + " rows, this is one more";
      return false;
    }
    if (!ParseRow(row, line, parsed, error)) return false;
    ++parsed.height;
  }
  if (parsed.height != kIconSide) {
    error = "line " + std::to_string(line) + ": the text ends after " + std::to_string(parsed.height) +
            " rows, an icon has " + std::to_string(kIconSide);
    return false;
  }
  icon = std::move(parsed);
  return true;
}

}  // namespace tarvo
