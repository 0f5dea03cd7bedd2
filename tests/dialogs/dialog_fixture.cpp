/*
 * Looks at the screen pixel by pixel for the dialog tests. RunOverBackdrop starts an application,
 * paints a pattern and hands the test a copy of it; the test later passes that copy to ChangedArea
 * to find what a dialog painted. The frame and icon checks read the live screen, so they must be
 * called while the dialog is still showing, usually from a scripted step. They stop at the first
 * wrong pixel and report its place and both colours.
 */
#include "dialog_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/test_data.h"
#include "tarvo/core/application.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {

namespace {

// The span View::Center centres a window without a parent in.
constexpr int kSpanX = 639;
constexpr int kSpanY = 349;

constexpr int kIconSide = 32;
// The characters of an icon source, by palette number.
constexpr std::string_view kIconColours = "@bgcrmy.+BGCRMYW";

// Formats a point for the failure messages.
std::string Where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

::testing::AssertionResult BevelAt(const Corners& box, std::uint8_t topLeft, std::uint8_t bottomRight) {
  const Surface& screen = Screen();
  // The outer ring: the top row and the left column in one colour, the
  // rest of the right column and the bottom row in the other.
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      // The top-right and bottom-left corner pixels belong to the top and left edges, so they take
      // the first colour.
      const bool onTopLeft = y == box.top || x == box.left;
      // Pixels inside the ring are not compared, so contents cannot fail the check.
      if (!onTopLeft && x != box.right && y != box.bottom) continue;
      const std::uint8_t colour = onTopLeft ? topLeft : bottomRight;
      if (screen.Pixel(x, y) != colour) {
        return ::testing::AssertionFailure() << "frame " << box << ": pixel " << Where(x, y) << " is "
                                             << int{screen.Pixel(x, y)} << ", not " << int{colour};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Corners& c) {
  return out << "(" << c.left << ", " << c.top << ")-(" << c.right << ", " << c.bottom << ")";
}

// Halves round down, and the size is added to the corner without taking one off. For 405 x 207
// this gives left (639 - 405) / 2 = 117, top (349 - 207) / 2 = 71, right 522 and bottom 278.
Corners CentredWindow(int w, int h) {
  const int left = (kSpanX - w) / 2;
  const int top = (kSpanY - h) / 2;
  return {left, top, left + w, top + h};
}

Corners ChangedArea(const ScreenPixels& before, const ScreenPixels& after) {
  Corners area;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
      if (after[i] == before[i]) continue;
      // A negative edge means that no difference has been found yet; without that test, no x would
      // ever be less than -1.
      if (area.left < 0 || x < area.left) area.left = x;
      if (area.top < 0) area.top = y;
      area.right = std::max(area.right, x);
      // Rows are visited from the top down, so the first difference fixes the top and the latest
      // one is the bottom.
      area.bottom = y;
    }
  }
  return area;
}

Corners ChangedArea(const ScreenPixels& before) { return ChangedArea(before, ScreenCopy()); }

void PaintBackdrop() {
  Surface& screen = Screen();
  // A step down adds 3, which shares no factor with 16, so any 16 pixels in a column show all the
  // colours, as do any 16 in a row.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) screen.PutPixel(x, y, (x + 3 * y) % 16);
  }
}

void RunOverBackdrop(HeadlessRun& run,
                     const std::function<void(Application& app, const ScreenPixels& backdrop)>& body) {
  // The application comes first because it opens the screen that the backdrop is painted on. The
  // copy is taken before body runs, so it holds nothing of the dialog.
  const int code = run.Run([&] {
    Application app;
    PaintBackdrop();
    body(app, ScreenCopy());
  });
  EXPECT_EQ(code, 0);
}

::testing::AssertionResult RaisedAt(const Corners& box) { return BevelAt(box, kWhite, kBlack); }

::testing::AssertionResult SunkenAt(const Corners& box) { return BevelAt(box, kBlack, kWhite); }

::testing::AssertionResult IconDrawnAt(std::string_view name, int x, int y) {
  const std::filesystem::path source = IconSourceDir() / (std::string(name) + ".txt");
  std::ifstream in(source);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    // Lines starting with # are notes in the icon source, not picture rows.
    if (!line.starts_with('#')) rows.push_back(line);
  }
  // A file that cannot be opened yields no rows and so ends here too.
  if (rows.size() != kIconSide) return ::testing::AssertionFailure() << "cannot read " << source;
  const Surface& screen = Screen();
  for (int row = 0; row < kIconSide; ++row) {
    for (int column = 0; column < kIconSide; ++column) {
      // The position in the string is the palette number: @ is 0, b is 1 and W is 15. An unknown
      // character gives npos, which no pixel equals, so it is reported as a mismatch; a row that
      // is too short makes at() throw.
      const std::size_t colour = kIconColours.find(rows[row].at(column));
      if (screen.Pixel(x + column, y + row) != colour) {
        return ::testing::AssertionFailure()
               << "icon " << name << " at " << Where(x, y) << ": pixel " << Where(x + column, y + row) << " is "
               << int{screen.Pixel(x + column, y + row)} << ", not " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarvo::test
