#pragma once
/// @file
/// The 640 x 350, 16-colour graphics screen: one palette index per pixel in
/// memory, drawn by the operations the toolkit uses. Both backends show this
/// same framebuffer, so every test exercises the real drawing code.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tarvo/platform/screen/screen_damage.h"
#include "tarvo/platform/screen/screen_size.h"

namespace tarvo {

// clang-format off
enum Colour : std::uint8_t {
  kBlack = 0, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGrey,
  kDarkGrey, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta,
  kYellow, kWhite
};
// clang-format on

inline constexpr int kSolidPattern = 1;
inline constexpr int kTextFromLeft = 0;
inline constexpr int kTextFromTop = 2;
inline constexpr int kReplacePixels = 0;

class Surface {
 public:
  Surface();

  void SetColor(int colour);
  int Color() const { return colour_; }
  void SetFillStyle(int pattern, int colour);
  void SetTextJustify(int horizontal, int vertical);

  /// Fills every pixel between the corners, both included; corners may come
  /// in either order.
  void Bar(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Line(int x1, int y1, int x2, int y2);
  void PutPixel(int x, int y, int colour);
  /// Sets only the glyph pixels of the built-in 8 x 8 font, in the current
  /// colour, with (x, y) the top-left corner of the first character cell.
  void OutTextXY(int x, int y, std::string_view text);

  /// Byte count of an image buffer for the region; 0 from 64 KB up.
  static std::uint16_t ImageSize(int x1, int y1, int x2, int y2);
  /// The buffer must hold ImageSize bytes of the region. Pixels outside the
  /// screen read as 0.
  void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> buffer) const;
  /// Draws a GetImage buffer with its top-left at (x, y); only on-screen
  /// pixels are written. A buffer shorter than its header promises draws
  /// nothing.
  void PutImage(int x, int y, std::span<const std::uint8_t> buffer, int mode);

  /// 0 outside the screen.
  std::uint8_t Pixel(int x, int y) const;
  std::span<const std::uint8_t> Pixels() const { return pixels_; }
  /// Grows with every drawing operation, so a backend presents only when the
  /// picture may have changed.
  std::uint64_t Revision() const { return revision_; }
  /// Rectangles that cover every pixel drawn on since the last call, and
  /// little else (screen_damage.h): what a backend shows anew.
  std::vector<ScreenArea> TakeDamage() { return damage_.Take(); }
  void Clear();

 private:
  /// Both take any coordinates and write only what lies on the screen.
  void Plot(std::int64_t x, std::int64_t y, std::uint8_t colour);
  void Fill(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void SlantedLine(int x1, int y1, int x2, int y2);
  void DrawGlyph(std::int64_t x, int y, const std::array<std::uint8_t, 8>& glyph);

  /// Whole cache lines from the first pixel on, so that every row starts
  /// at the same place in its line.
  alignas(64) std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::uint8_t colour_ = kWhite;
  std::uint8_t fillColour_ = kWhite;
  std::uint64_t revision_ = 0;
  ScreenDamage damage_;
};

}  // namespace tarvo
