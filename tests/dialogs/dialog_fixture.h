#pragma once
// Helpers for running a dialog headless over a busy backdrop: the area it
// painted, whether it has gone again, whether the screen beneath it came
// back exactly, and where its frames and icons stand on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "support/headless_run.h"
#include "support/screen_copy.h"
#include "tarvo/core/application.h"

namespace tarvo::test {

// Corners of a screen rectangle, both included.
struct Corners {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;
  bool operator==(const Corners&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Corners& c);

// Where a window of outer size w x h lands when centred on the screen.
Corners CentredWindow(int w, int h);

// The smallest rectangle holding every pixel of after (by default the
// screen now) that differs from before; all -1 when nothing differs.
Corners ChangedArea(const ScreenPixels& before, const ScreenPixels& after);
Corners ChangedArea(const ScreenPixels& before);

// A backdrop whose every row and column holds all 16 colours, so no edge
// of a dialog can blend into it.
void PaintBackdrop();

// Runs body with an application over the backdrop. body gets the
// application and the backdrop as it was before the dialog.
void RunOverBackdrop(HeadlessRun& run, const std::function<void(Application& app, const ScreenPixels& backdrop)>& body);

// Whether a raised (buttons, icons) or sunken (text boxes, lists) bevel has
// its outer edges exactly on the corners: white top and left and black
// right and bottom for a raised one, the other way round for a sunken one.
::testing::AssertionResult RaisedAt(const Corners& box);
::testing::AssertionResult SunkenAt(const Corners& box);

// Whether the 32 x 32 picture of the icon's source in data/icons stands
// with its top-left corner at (x, y).
::testing::AssertionResult IconDrawnAt(std::string_view name, int x, int y);

}  // namespace tarvo::test
