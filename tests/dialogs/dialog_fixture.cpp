#include "dialog_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "core/application.h"
#include "core/platform/platform.h"

namespace tarvo::test {

namespace {

// The span View::Center centres a window without a parent in.
constexpr int kSpanX = 639;
constexpr int kSpanY = 349;

void PaintBackdrop() {
  Surface& screen = Screen();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) screen.PutPixel(x, y, (x + 3 * y) % 16);
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Corners& c) {
  return out << "(" << c.left << ", " << c.top << ")-(" << c.right << ", " << c.bottom << ")";
}

Corners CentredWindow(int w, int h) {
  const int left = (kSpanX - w) / 2;
  const int top = (kSpanY - h) / 2;
  return {left, top, left + w, top + h};
}

ScreenPixels ScreenCopy() {
  const auto pixels = Screen().Pixels();
  return {pixels.begin(), pixels.end()};
}

Corners ChangedArea(const ScreenPixels& before) {
  const auto now = Screen().Pixels();
  Corners area;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
      if (now[i] == before[i]) continue;
      if (area.left < 0 || x < area.left) area.left = x;
      if (area.top < 0) area.top = y;
      area.right = std::max(area.right, x);
      area.bottom = y;
    }
  }
  return area;
}

void RunOverBackdrop(HeadlessRun& run,
                     const std::function<void(Application& app, const ScreenPixels& backdrop)>& body) {
  const int code = run.Run([&] {
    Application app;
    PaintBackdrop();
    body(app, ScreenCopy());
  });
  EXPECT_EQ(code, 0);
}

}  // namespace tarvo::test
