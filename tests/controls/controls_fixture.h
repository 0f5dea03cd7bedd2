#pragma once
// Helpers for driving controls through a headless program: a frameless
// full-screen window whose children sit at screen positions, a way to give
// the modal loop one more turn, and pixel checks of texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "support/headless_run.h"
#include "tarvo/platform/headless/script.h"
#include "tarvo/views/window.h"

namespace tarvo::test {

// One more turn of the modal loop (consecutive checks run in one turn, with
// no repaint between them): the cursor moves to a corner no control covers.
Script& NextTurn(Script& script);

// Runs a frameless full-screen window over the script queued on run so
// far. build attaches the controls; the window closes once the script's
// last step has been taken.
void RunWindow(HeadlessRun& run, const std::function<void(Window&)>& build);

// Runs body with an application (screen, mouse, default theme) but no
// modal loop, for controls that paint directly when called.
void WithScreen(HeadlessRun& run, const std::function<void()>& body);

// Whether a one-line text without markers is drawn at (x, y): every glyph
// pixel has the colour and no other pixel of its character cells has it.
::testing::AssertionResult TextDrawnAt(std::string_view text, int x, int y, std::uint8_t colour);

// Whether every pixel of (x1, y1)-(x2, y2) has the colour.
::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, std::uint8_t colour);

}  // namespace tarvo::test
