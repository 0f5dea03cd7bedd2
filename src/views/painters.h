#pragma once
/// @file
/// The frame painter and the text painter that give the toolkit its look.
/// All coordinates are absolute screen pixels; none of these touches the
/// mouse cursor, callers hide it.
#include <cstdint>
#include <string_view>

namespace tarvo {

class View;

inline constexpr char kArrowUpChar = 24;
inline constexpr char kArrowDownChar = 25;
inline constexpr char kArrowRightChar = 26;
inline constexpr char kArrowLeftChar = 27;
inline constexpr char kLineBreakChar = 13;
inline constexpr char kHotkeyMarker = 127;

/// Values of View::frameStyle.
enum FrameStyle : std::uint8_t {
  kFrameNone = 0,
  kFrameRaised = 1,
  kFrameSunken = 2,
  kFrameEtched = 3,
  kFrameWindow = 4,
  kFrameTopLine = 5,
  kFrameLeftLine = 6,
  kFrameBottomEdge = 7,
};

/// Pixels from the view's edge to its fill and to its children's origin.
std::int16_t BorderWidth(const View& view);
/// Background fill (unless transparent) and the frame of the view's style,
/// in the colours of activeTheme at this moment. Nothing when Hidden.
void DrawFrame(const View& view);

/// 8 pixels per character of the longest line, a hotkey marker not counted.
std::int16_t TextWidth(std::string_view text);
/// 12 pixels per line; a trailing line break counts one more line.
std::int16_t TextHeight(std::string_view text);
/// Lines 12 pixels apart from (x, y), the first hotkey marker of each line
/// underlining the letter after it. Only glyph pixels are set.
void DrawText(std::string_view text, int x, int y, std::uint8_t colour);

}  // namespace tarvo
