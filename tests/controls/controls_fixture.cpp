/*
 * Runs test code inside a headless program and compares the screen with expected pixels. A test
 * queues its steps on the run's script first; RunWindow then builds the window, adds a closing
 * step behind them and enters the modal loop, where the steps run. WithScreen does without window
 * and loop. Both pixel checks read the screen as it is when called and stop at the first pixel
 * that differs.
 */
#include "controls_fixture.h"

#include <string>

#include "tarvo/core/application.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/platform.h"
#include "tarvo/platform/screen/font8x8.h"
#include "tarvo/views/painters.h"

namespace tarvo::test {

namespace {

constexpr int kCellSize = 8;

std::string Where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

Script& NextTurn(Script& script) { return script.Move(kScreenWidth - 1, kScreenHeight - 1); }

void RunWindow(HeadlessRun& run, const std::function<void(Window&)>& build) {
  const int code = run.Run([&] {
    Application app;
    Window window(0, 0, nullptr);
    window.frameStyle = kFrameNone;
    // Sizes reach to the last column and row, hence one less than the screen's extent.
    window.Resize(kScreenWidth - 1, kScreenHeight - 1);
    build(window);
    // Queued after build, so that steps build adds still run before the window closes and Execute
    // returns.
    run.script().Check([&window] { window.Close(); }, "close the window");
    window.Execute();
  });
  EXPECT_EQ(code, 0);
}

void WithScreen(HeadlessRun& run, const std::function<void()>& body) {
  const int code = run.Run([&] {
    Application app;
    body();
  });
  EXPECT_EQ(code, 0);
}

::testing::AssertionResult TextDrawnAt(std::string_view text, int x, int y, std::uint8_t colour) {
  const Surface& screen = Screen();
  const auto& font = Font8x8();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = font[static_cast<unsigned char>(text[i])];
    const int left = x + kCellSize * static_cast<int>(i);
    for (int row = 0; row < kCellSize; ++row) {
      for (int column = 0; column < kCellSize; ++column) {
        // Bit 7 is the leftmost pixel: column 0 shifts by 7, column 7 by 0.
        const bool set = (glyph[row] >> (7 - column) & 1) != 0;
        const int px = left + column;
        const int py = y + row;
        // Fails both ways: on a glyph pixel without the colour and on a background pixel that has
        // it.
        if ((screen.Pixel(px, py) == colour) != set) {
          return ::testing::AssertionFailure()
                 << "\"" << text << "\" at " << Where(x, y) << " in colour " << int{colour} << ": pixel "
                 << Where(px, py) << " of '" << text[i] << "' is " << int{screen.Pixel(px, py)};
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const Surface& screen = Screen();
  for (int py = y1; py <= y2; ++py) {
    for (int px = x1; px <= x2; ++px) {
      if (screen.Pixel(px, py) != colour) {
        return ::testing::AssertionFailure()
               << "pixel " << Where(px, py) << " is " << int{screen.Pixel(px, py)} << ", not " << int{colour};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarvo::test
