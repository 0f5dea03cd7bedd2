#pragma once
// How readable a theme is: the contrast ratio of every pair of theme words
// the toolkit paints one on the other (core/colour_pairs.h), by the web
// accessibility guidelines' relative luminance over the screen's exact
// palette.
#include <string>
#include <vector>

#include "tarvo/core/colour_pairs.h"
#include "tarvo/platform/screen/palette.h"

namespace tarvo {

inline constexpr double kReadableRatio = 4.5;  // below: weak
inline constexpr double kLegibleRatio = 3.0;   // below: failing (one colour on itself is 1:1)

enum class Readability { kGood, kWeak, kFailing };

struct PairReading {
  const ColourPair* pair;
  int fore;  // the colours the screen paints
  int back;
  double ratio;
  Readability verdict;
};

double RelativeLuminance(Rgb colour);
// From 1 (the same) to 21 (black and white), whichever is lighter.
double ContrastRatio(Rgb first, Rgb second);

// One reading per pair, in the table's order.
std::vector<PairReading> ReadPairs(const ThemeColors& colours);

// "4.13:1"
std::string RatioText(double ratio);
// "text on the desktop: black on light blue"
std::string PairText(const PairReading& reading);

}  // namespace tarvo
