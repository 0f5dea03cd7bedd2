#include "tarvo/views/painters.h"

#include <algorithm>
#include <array>
#include <string>

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme.h"
#include "tarvo/views/view.h"

namespace tarvo {

namespace {

constexpr int kCharWidth = 8;
constexpr int kLinePitch = 12;
constexpr int kUnderlineRow = 9;

// Indexed by frame style; styles above 7 paint only the fill, with no border.
constexpr std::array<std::int16_t, 8> kBorderWidths{0, 2, 2, 2, 6, 2, 2, 0};

// A window frame narrower or flatter than this has its band filled as one
// block: a smaller one's pieces would not add up to the same pixels.
constexpr int kSmallestWindowBand = 5;

void LineIn(Surface& screen, int colour, int x1, int y1, int x2, int y2) {
  screen.SetColor(colour);
  screen.Line(x1, y1, x2, y2);
}

void RectangleIn(Surface& screen, int colour, int x1, int y1, int x2, int y2) {
  screen.SetColor(colour);
  screen.Rectangle(x1, y1, x2, y2);
}

void FillIn(Surface& screen, int colour, int x1, int y1, int x2, int y2) {
  screen.SetFillStyle(kSolidPattern, colour);
  screen.Bar(x1, y1, x2, y2);
}

struct Edges {
  int left, top, right, bottom;
};

// The two-pixel bevel: outer top/left, inner top/left, outer bottom/right,
// inner bottom/right.
void DrawBevel(Surface& screen, const Edges& e, int c1, int c2, int c3, int c4) {
  const auto [l, t, r, b] = e;
  LineIn(screen, c1, l, t, r, t);
  LineIn(screen, c1, l, t + 1, l, b);
  LineIn(screen, c2, l + 1, t + 1, r - 1, t + 1);
  LineIn(screen, c2, l + 1, t + 2, l + 1, b - 1);
  LineIn(screen, c3, r, t + 1, r, b);
  LineIn(screen, c3, l + 1, b, r - 1, b);
  LineIn(screen, c4, r - 1, t + 2, r - 1, b - 1);
  LineIn(screen, c4, l + 2, b - 1, r - 2, b - 1);
}

void DrawEtched(Surface& screen, const Edges& e, int shadow) {
  const auto [l, t, r, b] = e;
  RectangleIn(screen, kWhite, l + 1, t + 1, r, b);
  RectangleIn(screen, shadow, l, t, r - 1, b - 1);
  screen.PutPixel(l, b, kWhite);
  screen.PutPixel(r, t, kWhite);
}

// The border colour shows in the band between the outer bevel and the
// inner double line. Where that band has room, only the band is filled;
// what else a fill from (l + 2, t + 2) to (r - 2, b - 1) would set is
// painted over by the lines and the inside anyway.
void FillWindowBand(Surface& screen, const Edges& e, int border) {
  const auto [l, t, r, b] = e;
  if (r - l < kSmallestWindowBand || b - t < kSmallestWindowBand) {
    FillIn(screen, border, l + 2, t + 2, r - 2, b - 1);
    return;
  }
  FillIn(screen, border, l + 2, t + 2, r - 2, t + 4);
  FillIn(screen, border, l + 2, b - 4, r - 2, b - 2);
  FillIn(screen, border, l + 2, t + 5, l + 4, b - 5);
  FillIn(screen, border, r - 4, t + 5, r - 2, b - 5);
}

void DrawWindowFrame(Surface& screen, const Edges& e, int back, int light, int shadow) {
  const auto [l, t, r, b] = e;
  FillWindowBand(screen, e, activeTheme.Byte(kWindowBorderColour));
  FillIn(screen, back, l + 7, t + 7, r - 7, b - 7);
  LineIn(screen, kWhite, l, t, r - 1, t);
  LineIn(screen, kWhite, l, t + 1, l, b - 1);
  LineIn(screen, kBlack, r, t, r, b);
  LineIn(screen, kBlack, l, b, r - 1, b);
  LineIn(screen, shadow, r - 1, t + 1, r - 1, b - 1);
  LineIn(screen, shadow, l + 1, b - 1, r - 2, b - 1);
  LineIn(screen, light, l + 1, t + 1, r - 2, t + 1);
  LineIn(screen, light, l + 1, t + 2, l + 1, b - 2);
  RectangleIn(screen, shadow, l + 5, t + 5, r - 5, b - 5);
  RectangleIn(screen, light, l + 6, t + 6, r - 6, b - 6);
}

void DrawLine(Surface& screen, std::string_view line, int x, int y, std::uint8_t colour) {
  const std::size_t marker = line.find(kHotkeyMarker);
  if (marker == std::string_view::npos) {
    screen.OutTextXY(x, y, line);
    return;
  }
  // The underline starts a pixel left of the letter's cell and ends at its
  // right edge, one empty row below the glyph.
  const int cellLeft = x + kCharWidth * static_cast<int>(marker);
  LineIn(screen, colour, cellLeft - 1, y + kUnderlineRow, cellLeft + kCharWidth - 1, y + kUnderlineRow);
  std::string shown(line);
  shown.erase(marker, 1);
  screen.OutTextXY(x, y, shown);
}

}  // namespace

std::int16_t BorderWidth(const View& view) {
  return view.frameStyle < kBorderWidths.size() ? kBorderWidths[view.frameStyle] : std::int16_t{0};
}

void DrawFrame(const View& view) {
  if (view.HasFlag(kHidden)) return;
  Surface& screen = Screen();
  const ScreenPoint origin = view.GetOrigin();
  const Edges e{origin.x, origin.y, origin.x + view.width, origin.y + view.height};
  const int border = BorderWidth(view);
  // A window frame fills its own inside whether transparent or not, over
  // all that this fill would set.
  if (view.transparent == 0 && view.frameStyle != kFrameWindow) {
    FillIn(screen, view.backColor, e.left + border, e.top + border, e.right - border, e.bottom - border);
  }
  const int light = ForeColour(ColourRole::kEdges);
  const int shadow = BackColour(ColourRole::kEdges);
  switch (view.frameStyle) {
    case kFrameRaised: DrawBevel(screen, e, kWhite, light, kBlack, shadow); break;
    case kFrameSunken: DrawBevel(screen, e, kBlack, shadow, kWhite, light); break;
    case kFrameEtched: DrawEtched(screen, e, shadow); break;
    case kFrameWindow: DrawWindowFrame(screen, e, view.backColor, light, shadow); break;
    case kFrameTopLine:
      LineIn(screen, shadow, e.left, e.top, e.right, e.top);
      LineIn(screen, kWhite, e.left, e.top + 1, e.right, e.top + 1);
      break;
    case kFrameLeftLine:
      LineIn(screen, shadow, e.left, e.top, e.left, e.bottom);
      LineIn(screen, kWhite, e.left + 1, e.top, e.left + 1, e.bottom);
      break;
    case kFrameBottomEdge:
      LineIn(screen, kBlack, e.left, e.bottom, e.right, e.bottom);
      LineIn(screen, shadow, e.left, e.bottom - 1, e.right, e.bottom - 1);
      break;
    default: break;
  }
}

std::int16_t TextWidth(std::string_view text) {
  std::size_t longest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(kLineBreakChar, start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const std::size_t shown = line.size() - (line.find(kHotkeyMarker) != std::string_view::npos ? 1 : 0);
    longest = std::max(longest, shown);
    start = end + 1;
  }
  return static_cast<std::int16_t>(kCharWidth * longest);
}

std::int16_t TextHeight(std::string_view text) {
  if (text.empty()) return 0;
  const auto breaks = std::count(text.begin(), text.end(), kLineBreakChar);
  return static_cast<std::int16_t>(kLinePitch * (1 + breaks));
}

void DrawText(std::string_view text, int x, int y, std::uint8_t colour) {
  Surface& screen = Screen();
  screen.SetTextJustify(kTextFromLeft, kTextFromTop);
  screen.SetColor(colour);
  while (!text.empty()) {
    const std::size_t end = text.find(kLineBreakChar);
    DrawLine(screen, text.substr(0, end), x, y, colour);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    y += kLinePitch;
  }
}

}  // namespace tarvo
