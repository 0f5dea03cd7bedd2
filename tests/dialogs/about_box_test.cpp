// The about box run headless: the library text, the application's data in
// their places, the size that only the library text sets, the keys that
// close it, and the screen put back afterwards.
#include "tarvo/dialogs/about_box.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dialog_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, '\r');) lines.push_back(line);
  return lines;
}

// Where this build installs the README, under its own prefix; in words when
// the box has no room for the address (the emscripten build's sysroot).
const std::string kInstalledAddress = TARVO_TEST_INSTALLED_README;
const std::string kInstalledReadme =
    kInstalledAddress.size() <= 47 ? kInstalledAddress : "the README.md that came with it";

// What the box says about the library, line by line, the README's address
// last.
std::vector<std::string> LibraryLines(const std::string& readme) {
  return {
      "Made with the Tarvo UI Library version",
      "2.0 by the Tarvo UI Library authors, 2026-2026.",
      "",
      "It is free software under the MIT",
      "licence, without warranty; see the",
      "file LICENSE.",
      "",
      "More about the library is found in:",
      readme,
  };
}

TEST(AboutBox, LibraryTextIsNineLinesWithTheNameVersionAndYearFilledIn) {
  EXPECT_EQ(Lines(LibraryText()), LibraryLines(kInstalledReadme));
  // An address of the box's 47 characters fits; a longer one is said in
  // words, never cut.
  const std::string fits = "https://example.org/" + std::string(27, 'a');
  EXPECT_EQ(Lines(LibraryText(fits)).back(), fits);
  EXPECT_EQ(Lines(LibraryText(fits + "a")).back(), "the README.md that came with it");
}

// With 47 characters on the library text's longest line the box is
// 405 x 207 at (117, 71), its inner area from (123, 77).
constexpr int kWidth = 405;
constexpr int kHeight = 207;
constexpr int kInnerX = 123;

void Configure(Application& app, std::string name) {
  app.name = std::move(name);
  app.version = "2.0";
  app.author = "Ann Example";
  app.icon = "THEMES";
}

TEST(AboutBox, ShowsTheApplicationBesideItsIconTheLibraryBelowAndCloseAtTheBottom) {
  HeadlessRun run;
  InstallIcons(run);
  Corners shown;
  ScreenPixels backdrop;
  run.script()
      .Check(
          [&] {
            shown = ChangedArea(backdrop);
            EXPECT_TRUE(RaisedAt({129, 83, 164, 118})) << "icon";
            EXPECT_TRUE(IconDrawnAt("THEMES", 131, 85));
            const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
            EXPECT_TRUE(TextDrawnAt("Theme Editor 2.0", 174, 91, ink));
            EXPECT_TRUE(TextDrawnAt("By Ann Example", 174, 103, ink));
            // A headless run names the README where the package puts it.
            const std::vector<std::string> lines = LibraryLines(std::string(kHeadlessReadmeAddress));
            for (std::size_t i = 0; i < lines.size(); ++i) {
              EXPECT_TRUE(TextDrawnAt(lines[i], 131, 126 + 12 * static_cast<int>(i), ink)) << "line " << i;
            }
            // Centred on the outer width, 14 pixels above the bottom edge.
            EXPECT_TRUE(RaisedAt({279, 242, 371, 264})) << "Close";
            EXPECT_TRUE(TextDrawnAt("Close", 305, 249, ink));
          },
          "look at the box")
      .Key("\r");
  RunOverBackdrop(run, [&](Application& app, const ScreenPixels& before) {
    backdrop = before;
    Configure(app, "Theme Editor");
    ShowAboutBox(app);
    EXPECT_TRUE(ScreenCopy() == before) << "the screen beneath differs after the box closed";
  });
  EXPECT_EQ(shown, CentredWindow(kWidth, kHeight));
}

TEST(AboutBox, NamesTheReadmeWhereTheHostSaysItIs) {
  HeadlessRun run;
  bool shown = false;
  run.script()
      .Check(
          [&] {
            // The last library line, as the box of this size puts it.
            shown =
                TextDrawnAt("https://example.org/README.md", 131, 126 + 12 * 8, activeTheme.Byte(kWindowTextColour));
          },
          "look at the address")
      .Key("\r");
  RunOverBackdrop(run, [&](Application& app, const ScreenPixels&) {
    Configure(app, "Theme Editor");
    CurrentPlatform().host().SetReadmeAddress("https://example.org/README.md");
    ShowAboutBox(app);
  });
  EXPECT_TRUE(shown);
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
  // 54 characters from x = 174 reach x = 605, past the box's 522.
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

class AboutBoxKey : public CaseTest<KeyCase> {};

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

INSTANTIATE_TEST_SUITE_P(AboutBox, AboutBoxKey,
                         ::testing::Values(KeyCase{"Enter", "\r", true}, KeyCase{"Esc", "\x1B", true},
                                           KeyCase{"AltC", ExtendedKey(kScanAltC), true},
                                           KeyCase{"LetterC", "c", false}, KeyCase{"Tab", "\t", false},
                                           KeyCase{"AltO", ExtendedKey(kScanAltO), false}),
                         CaseName());

TEST(AboutBox, AClickJustRightOfCloseDoesNothing) {
  HeadlessRun run;
  bool openAfterClick = false;
  run.script().Click(372, 250).Check([&] { openAfterClick = true; }, "after the click").Click(371, 242);
  RunOverBackdrop(run, [&](Application& app, const ScreenPixels&) { ShowAboutBox(app); });
  EXPECT_TRUE(openAfterClick);
}

}  // namespace
}  // namespace tarvo::test
