/*
 * Rates how well each colour pair of a theme can be read. ReadPairs maps both theme values to the
 * colours the screen shows, looks them up in the palette and sorts their contrast ratio into a
 * verdict; the two text functions format a reading for output.
 */
#include "tarvo-theme/readability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tarvo-theme/theme_io.h"

namespace tarvo {

namespace {

// Undoes the sRGB gamma curve, because luminance may only be summed from linear light.
double Linear(std::uint8_t sample) {
  const double s = sample / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(Rgb first, Rgb second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // The 0.05 keeps the divisor above zero: black on black is 0.05 / 0.05 = 1, white on black 1.05
  // / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<PairReading> ReadPairs(const ThemeColors& colours) {
  std::vector<PairReading> readings;
  // Must stay a reference, since each reading keeps the pair's address in the table.
  for (const ColourPair& pair : kColourPairs) {
    const int fore = ShownColour(colours[pair.fore]);
    const int back = ShownColour(colours[pair.back]);
    const double ratio = ContrastRatio(kEgaPalette[fore], kEgaPalette[back]);
    // The limits themselves pass: exactly 3.0 is weak, exactly 4.5 is good.
    const Readability verdict = ratio < kLegibleRatio    ? Readability::kFailing
                                : ratio < kReadableRatio ? Readability::kWeak
                                                         : Readability::kGood;
    readings.push_back({&pair, fore, back, ratio, verdict});
  }
  return readings;
}

std::string RatioText(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f:1", ratio);
  return text;
}

std::string PairText(const PairReading& reading) {
  return std::string(reading.pair->what) + ": " + std::string(kColourNames[reading.fore]) + " on " +
         std::string(kColourNames[reading.back]);
}

}  // namespace tarvo
