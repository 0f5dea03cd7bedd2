#pragma once
/// @file
/// A framed rectangle filled with its backColor, with no text and no state:
/// it takes clicks and keys like any view, and its owner draws extra marks
/// through onPaint (the editor's colour swatches).
#include <cstdint>

#include "tarvo/views/view.h"

namespace tarvo {

class PlainBox : public View {
 public:
  /// 100 x 100, sunken, in the text box colours; attached to parent.
  PlainBox(std::int16_t x, std::int16_t y, Container* parent);

  void Draw() override;
};

}  // namespace tarvo
