// The about box run headless: the library text, the application's data in
// their places, the size that only the library text sets, the keys that
// close it, and the screen put back afterwards.
#include "dialogs/about_box.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "controls/image_view.h"
#include "core/input.h"
#include "core/theme.h"
#include "dialog_fixture.h"
#include "views/painters.h"

namespace tarvo::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, '\r');) lines.push_back(line);
  return lines;
}

TEST(AboutBox, LibraryTextHasNineLinesWithItsMarkersFilledInOrder) {
  const std::vector<std::string> lines = Lines(LibraryText());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Made with the Tarvo UI Library version");
  EXPECT_EQ(lines[1].rfind("2.0 by ", 0), 0u) << lines[1];
  EXPECT_TRUE(lines[1].ends_with("-2026.")) << lines[1];
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(LibraryText().find("%s"), std::string::npos);
}

// With the library text of 50 characters on its longest line the box is
// 429 x 207 at (105, 71), its inner area from (111, 77).
constexpr int kWidth = 429;
constexpr int kHeight = 207;
constexpr int kInnerX = 111;
constexpr int kInnerY = 77;

TEST(AboutBox, SizeComesFromTheLibraryTextAlone) {
  const std::string text = LibraryText();
  EXPECT_EQ(TextWidth(text) + 29, kWidth);
  EXPECT_EQ(TextHeight(text) + 99, kHeight);
}

void Configure(Application& app, std::string name) {
  app.name = std::move(name);
  app.version = "2.0";
  app.author = "Ann Example";
  app.icon = "THEMES";
}

TEST(AboutBox, ShowsTheApplicationBesideItsIconAndTheLibraryBelow) {
  HeadlessRun run;
  InstallIcons(run);
  Corners shown;
  ScreenPixels backdrop;
  ScreenPixels open;
  run.script()
      .Check([&] {
        shown = ChangedArea(backdrop);
        open = ScreenCopy();
        const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
        EXPECT_TRUE(TextDrawnAt("Theme Editor 2.0", kInnerX + 51, kInnerY + 14, ink));
        EXPECT_TRUE(TextDrawnAt("By Ann Example", kInnerX + 51, kInnerY + 26, ink));
        const std::vector<std::string> lines = Lines(LibraryText());
        for (std::size_t i = 0; i < lines.size(); ++i) {
          EXPECT_TRUE(TextDrawnAt(lines[i], kInnerX + 8, kInnerY + 49 + 12 * static_cast<int>(i), ink)) << i;
        }
      }, "look at the box")
      .Key("\r");
  ScreenPixels iconPainted;
  RunOverBackdrop(run, [&](Application& app, const ScreenPixels& before) {
    backdrop = before;
    Configure(app, "Theme Editor");
    ShowAboutBox(app);
    EXPECT_TRUE(ScreenCopy() == before) << "the screen beneath differs after the box closed";
    // The application's icon, painted where the box had it.
    ImageView icon(kInnerX + 6, kInnerY + 6, "THEMES", nullptr);
    icon.Draw();
    iconPainted = ScreenCopy();
  });
  EXPECT_EQ(shown, CentredWindow(kWidth, kHeight));
  ASSERT_FALSE(open.empty());
  for (int y = kInnerY + 6; y <= kInnerY + 6 + 34; ++y) {
    for (int x = kInnerX + 6; x <= kInnerX + 6 + 34; ++x) {
      const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
      ASSERT_EQ(open[i], iconPainted[i]) << "icon pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(AboutBox, ALongTitleDoesNotWidenTheBoxButRunsPastItsEdge) {
  HeadlessRun run;
  Corners shown;
  ScreenPixels backdrop;
  run.script().Check([&] { shown = ChangedArea(backdrop); }, "measure").Key("\x1B");
  RunOverBackdrop(run, [&](Application& app, const ScreenPixels& before) {
    backdrop = before;
    Configure(app, std::string(50, 'N'));
    ShowAboutBox(app);
  });
  const Corners box = CentredWindow(kWidth, kHeight);
  EXPECT_EQ(shown.left, box.left);
  EXPECT_EQ(shown.top, box.top);
  EXPECT_EQ(shown.bottom, box.bottom);
  // 54 characters from x = 162 reach about x = 593, past the box's 534.
  EXPECT_GT(shown.right, box.right + 8 * 6);
  EXPECT_LT(shown.right, kInnerX + 51 + 54 * 8);
}

// A key and whether it closes the box; one that does not is followed by a
// click on Close, at (279, 242)-(371, 264).
struct KeyCase {
  const char* name;
  KeyString key;
  bool closes;
};

class AboutBoxKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AboutBoxKey, ClosesOnItsKeysOnly) {
  const KeyCase& c = GetParam();
  HeadlessRun run;
  bool openAfterKey = false;
  run.script().Key(c.key).Check([&] { openAfterKey = true; }, "after the key").Click(279, 264);
  RunOverBackdrop(run, [&](Application& app, const ScreenPixels& before) {
    Configure(app, "Theme Editor");
    ShowAboutBox(app);
    EXPECT_TRUE(ScreenCopy() == before);
  });
  EXPECT_EQ(openAfterKey, !c.closes);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutBoxKey,
                         ::testing::Values(KeyCase{"Enter", "\r", true}, KeyCase{"Esc", "\x1B", true},
                                           KeyCase{"AltC", ExtendedKey(kScanAltC), true},
                                           KeyCase{"LetterC", "c", false}, KeyCase{"Tab", "\t", false},
                                           KeyCase{"AltO", ExtendedKey(kScanAltO), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AboutBox, AClickJustRightOfCloseDoesNothing) {
  HeadlessRun run;
  bool openAfterClick = false;
  run.script().Click(372, 250).Check([&] { openAfterClick = true; }, "after the click").Click(371, 242);
  RunOverBackdrop(run, [&](Application& app, const ScreenPixels&) { ShowAboutBox(app); });
  EXPECT_TRUE(openAfterClick);
}

}  // namespace
}  // namespace tarvo::test
