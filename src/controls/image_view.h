#pragma once
/// @file
/// A 32 x 32 icon in a raised frame. The icon is `ICONS\<name>.BIN` beside
/// the program as it is at each paint: the view keeps the file's bytes and
/// reads them again whenever the drive reports a change (KeptFile). A
/// missing file, one of another size, or one whose header is not that of a
/// 32 x 32 picture shows a red "IMG ERR" square instead.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tarvo/core/file_contents.h"
#include "tarvo/views/view.h"

namespace tarvo {

inline constexpr std::size_t kIconNameCapacity = 8;

class ImageView : public View {
 public:
  /// Raised, white, sized so the inside is exactly 32 x 32; attached to
  /// parent. The name is cut to 8 characters.
  ImageView(std::int16_t x, std::int16_t y, std::string_view iconName, Container* parent);

  /// Resizes to the frame style's border first, so a changed frameStyle
  /// still leaves a 32 x 32 inside.
  void Draw() override;

  /// Marks the view only when the name differs from iconName before it is
  /// cut, so a name longer than 8 characters marks it every time.
  void SetIcon(std::string_view name);

  ShortString iconName;  ///< without directory and extension; empty: frame only

 private:
  void FitToFrame();
  /// False when the file is missing, cannot be opened, has another size or
  /// holds no 32 x 32 picture.
  bool PaintIcon(int left, int top);
  void PaintFallback(int left, int top) const;

  KeptFile file_;
};

}  // namespace tarvo
