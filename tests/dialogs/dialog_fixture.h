#pragma once
// Helpers for running a dialog headless over a busy backdrop: the area it
// painted, whether it has gone again, and whether the screen beneath it
// came back exactly.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/application.h"
#include "support/headless_run.h"

namespace tarvo::test {

using ScreenPixels = std::vector<std::uint8_t>;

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

ScreenPixels ScreenCopy();

// The smallest rectangle holding every pixel that differs from before;
// all -1 when nothing differs.
Corners ChangedArea(const ScreenPixels& before);

// Runs body with an application over a backdrop whose every row and column
// holds all 16 colours, so no edge of a dialog can blend into it. body gets
// the application and the backdrop as it was before the dialog.
void RunOverBackdrop(HeadlessRun& run,
                     const std::function<void(Application& app, const ScreenPixels& backdrop)>& body);

}  // namespace tarvo::test
