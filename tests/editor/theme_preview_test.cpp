// The theme preview: its layout for both sizes it is used at, the edited
// colours in every view of its scene while the rest of the screen keeps the
// program's own, its texts, and its pictures against the golden ones.
//
// After an intended change of the look, refresh the pictures with
//
//     TARVO_UPDATE_GOLDEN=1 ./build/tarvo-tests --gtest_filter='ThemePreview*'
//
// and review tests/golden/preview_*.png before committing them.
#include "editor/theme_preview.h"
#include "tarvo/core/screen.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "support/golden.h"
#include "support/named_case.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/input.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/window.h"

namespace tarvo::test {
namespace {

using editor::kPreviewDefaultText;
using editor::ThemePreview;

// Where and how large the editor shows the preview. Inside the frameless
// test window these are screen positions.
constexpr std::int16_t kPreviewX = 12;
// The spots and text positions further down are screen coordinates worked out for this origin and
// size, so changing either means changing them too.
constexpr std::int16_t kPreviewY = 42;
constexpr std::uint16_t kEditorWidth = 410;
constexpr std::uint16_t kEditorHeight = 293;

// Word n is colour n + 1: every word has a colour of its own, and none is
// the black or white that frames use whatever the theme.
ThemeColors NumberedTheme() {
  ThemeColors colours;
  // The 13 words get colours 1 to 13. Adding one keeps out black, 0, and the last word stays short
  // of white, 15.
  for (int word = 0; word < kThemeWordCount; ++word) colours[word] = static_cast<std::uint16_t>(word + 1);
  return colours;
}

// The preview as the editor builds it: at (12, 42), 410 x 293, disabled.
ThemePreview* AddEditorPreview(Window& window) {
  // The window is passed as the parent and no test deletes the preview; the pointer returned is
  // for looking at it and changing it.
  auto* preview = new ThemePreview(kPreviewX, kPreviewY, &window);
  // Setting the size before the first paint is enough, since the scene is laid out while painting.
  preview->width = kEditorWidth;
  preview->height = kEditorHeight;
  preview->ClearFlag(kEnabled);
  return preview;
}

// Reads the screen, so it belongs in a check after the repaint. SetTheme only marks the preview,
// and new colours can be captured one turn later.
IndexedImage CapturePreview() {
  return CaptureArea(kPreviewX, kPreviewY, kPreviewX + kEditorWidth, kPreviewY + kEditorHeight);
}

// Every view of the subtree is clean.
::testing::AssertionResult NothingDirty(const View& view) {
  // The position is relative to the view's parent, so the same numbers may fit views in different
  // containers.
  if (view.HasFlag(kDirty)) return ::testing::AssertionFailure() << "a view at (" << view.x << ", " << view.y << ")";
  // A view without children ends the descent here, as the cast below holds only for containers.
  if (!view.IsContainer()) return ::testing::AssertionSuccess();
  const auto& container = static_cast<const Container&>(view);
  for (std::size_t i = 0; i < container.ChildCount(); ++i) {
    ::testing::AssertionResult child = NothingDirty(container.Child(i));
    // Hands the result up unchanged, so the message names the dirty view itself and not the
    // container it was found in.
    if (!child) return child;
  }
  return ::testing::AssertionSuccess();
}

class ThemePreviewTest : public ::testing::Test {
 protected:
  // activeTheme is shared by the whole program. A test that sets it would otherwise pass its
  // colours on to tests that expect the default.
  void TearDown() override { activeTheme = kDefaultTheme; }
};

// ---------------------------------------------------------------------------
// Layout

struct LayoutCase {
  const char* name;
  std::uint16_t width;  // 0: the preview's own 310 x 192
  std::uint16_t height;
  // In the preview's coordinates, as x, y, width and height.
  ScreenRect smallWindow;
  // The text box's height and place are the same at both sizes, so only its width is part of the
  // case.
  std::uint16_t textBoxWidth;
  // Both buttons are placed relative to the small window they are children of, the desktop icon
  // and its caption relative to the preview.
  ScreenPoint firstButton;
  ScreenPoint secondButton;
  ScreenPoint desktopIcon;
  ScreenPoint desktopIconCaption;
};

class ThemePreviewLayoutTest : public CaseTest<LayoutCase> {};

// The scene follows the preview's size by plain differences. At 410 instead of 310 wide, the small
// window grows from 282 to 382, the text box from 259 to 359, and the second button moves from 172
// to 272. At 293 instead of 192 high, the desktop icon moves down by 101, from 144 to 245, and its
// caption from 151 to 252.
TEST_P(ThemePreviewLayoutTest, PlacesTheSceneForItsSize) {
  const LayoutCase& c = GetParam();
  HeadlessRun run;
  // Set only when RunWindow builds the window. The check captures it by reference and runs after
  // that, so it can be queued while this is still null.
  ThemePreview* preview = nullptr;
  run.script().Check(
      [&] {
        const Window& small = *preview->smallWindow;
        EXPECT_EQ((ScreenRect{small.x, small.y, small.width, small.height}), c.smallWindow);
        // Logo, text and text box keep their places at both sizes, so these are not part of the
        // case.
        EXPECT_EQ((ScreenPoint{preview->logo->x, preview->logo->y}), (ScreenPoint{6, 6}));
        EXPECT_EQ((ScreenPoint{preview->text->x, preview->text->y}), (ScreenPoint{50, 13}));
        EXPECT_EQ((ScreenPoint{preview->textBox->x, preview->textBox->y}), (ScreenPoint{6, 51}));
        EXPECT_EQ(preview->textBox->width, c.textBoxWidth);
        EXPECT_EQ(preview->textBox->height, 19);
        EXPECT_EQ((ScreenPoint{preview->firstButton->x, preview->firstButton->y}), c.firstButton);
        EXPECT_EQ((ScreenPoint{preview->secondButton->x, preview->secondButton->y}), c.secondButton);
        EXPECT_EQ((ScreenPoint{preview->desktopIcon->x, preview->desktopIcon->y}), c.desktopIcon);
        EXPECT_EQ((ScreenPoint{preview->desktopIconCaption->x, preview->desktopIconCaption->y}), c.desktopIconCaption);
        EXPECT_TRUE(NothingDirty(*preview)) << "laying out during the paint leaves nothing to repaint";
      },
      "layout");
  RunWindow(run, [&](Window& window) {
    preview = new ThemePreview(kPreviewX, kPreviewY, &window);
    if (c.width != 0) preview->Resize(c.width, c.height);
  });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, ThemePreviewLayoutTest,
    ::testing::Values(LayoutCase{"OwnSize", 0, 0, {12, 10, 282, 121}, 259, {6, 81}, {172, 81}, {12, 144}, {56, 151}},
                      LayoutCase{"EditorSize", kEditorWidth, kEditorHeight, {12, 10, 382, 121}, 359, {6, 81},
                                 {272, 81}, {12, 245}, {56, 252}}),
    CaseName());
// clang-format on

TEST(ThemePreview, StartsAtItsOwnSizeWithEightViews) {
  // Neither a parent nor a run is needed, as the constructor alone builds the whole scene.
  const ThemePreview preview(0, 0, nullptr);
  EXPECT_EQ(preview.width, 310);
  EXPECT_EQ(preview.height, 192);
  EXPECT_EQ(preview.frameStyle, kFrameEtched);
  EXPECT_TRUE(preview.caption.empty());
  ASSERT_EQ(preview.ChildCount(), 3u) << "the small window, the desktop icon, its caption, in painting order";
  EXPECT_EQ(&preview.Child(0), preview.smallWindow);
  EXPECT_EQ(&preview.Child(1), preview.desktopIcon);
  EXPECT_EQ(&preview.Child(2), preview.desktopIconCaption);
  const Window& small = *preview.smallWindow;
  // These five and the three children of the preview make up the eight views.
  ASSERT_EQ(small.ChildCount(), 5u);
  // Listed in the expected order of the children and compared by address, so a swapped pair fails.
  const std::array<const View*, 5> inside{preview.logo, preview.text, preview.textBox, preview.firstButton,
                                          preview.secondButton};
  for (std::size_t i = 0; i < inside.size(); ++i) EXPECT_EQ(&small.Child(i), inside[i]) << "child " << i;
  EXPECT_EQ(preview.logo->iconName, "LOGO");
  EXPECT_EQ(preview.desktopIcon->iconName, "PAINT");
  EXPECT_EQ(preview.textBox->text, "Textbox");
  EXPECT_TRUE(preview.textBox->caption.empty());
  EXPECT_EQ(preview.firstButton->caption, "Button");
  // The buttons have the same caption; kActive is what shows the second one pressed in.
  EXPECT_FALSE(preview.firstButton->HasFlag(kActive));
  EXPECT_EQ(preview.secondButton->caption, "Button");
  EXPECT_TRUE(preview.secondButton->HasFlag(kActive));
  EXPECT_EQ(preview.text->caption, kPreviewDefaultText);
  EXPECT_EQ(preview.desktopIconCaption->caption, "Preview link\rpreview.exe");
  // Until SetTheme hands over colours, the preview paints in the active theme.
  EXPECT_FALSE(preview.hasColours);
}

// ---------------------------------------------------------------------------
// Colours

// A spot of the editor-sized preview and the theme word whose colour it
// shows: one pixel, or a text drawn there.
struct Spot {
  const char* what;
  int x;
  int y;
  // An index into ThemeColors, not a colour, so the same spots can be checked under any theme.
  int word;
  // Null compares the single pixel at x, y. Otherwise the text is expected to be drawn from there.
  const char* text = nullptr;
};

// Positions add up from the layout. The text label is at (50, 13) in the small window, which is at
// (12, 10) in the preview at (12, 42): that makes (74, 65), and the edges of both frames add 8
// each way, giving (82, 73). The second button starts 272 - 6 = 266 to the right of the first, so
// its caption would begin at 326, 148; pressed in, it is one pixel further right and down.
const std::array<Spot, 16> kSpots{{
    {"desktop", 19, 49, kDesktopColour},
    {"preview's etched edge", 12, 42, kShadow3dColour},
    {"small window's band", 29, 57, kWindowBorderColour},
    {"small window's light edge", 27, 60, kLight3dColour},
    {"small window's inner shadow line", 31, 70, kShadow3dColour},
    {"small window", 332, 65, kWindowColour},
    {"text", 82, 73, kWindowTextColour, "This is a preview of"},
    {"text box", 338, 121, kTextboxColour},
    {"text box text", 43, 117, kTextboxTextColour, "Textbox"},
    {"first button", 118, 144, kButtonColour},
    {"first button's light edge", 39, 142, kLight3dColour},
    {"first button's caption", 60, 148, kWindowTextColour, "Button"},
    {"second button", 384, 144, kButtonColour},
    {"second button's sunken edge", 305, 142, kShadow3dColour},
    {"second button's caption, pressed in", 327, 149, kWindowTextColour, "Button"},
    {"desktop icon caption", 70, 296, kDesktopTextColour, "Preview link"},
}};

// NumberedTheme is the sharper test, because a spot painted with the wrong word then shows a wrong
// colour. In the default theme some words share one.
void ExpectSpotsIn(const ThemeColors& colours) {
  for (const Spot& spot : kSpots) {
    SCOPED_TRACE(spot.what);
    const std::uint8_t colour = colours.Byte(spot.word);
    if (spot.text != nullptr) {
      EXPECT_TRUE(TextDrawnAt(spot.text, spot.x, spot.y, colour));
    } else {
      EXPECT_EQ(Screen().Pixel(spot.x, spot.y), colour) << "at (" << spot.x << ", " << spot.y << ")";
    }
  }
}

TEST_F(ThemePreviewTest, BeforeAnySetThemePaintsInTheActiveTheme) {
  HeadlessRun run;
  run.script().Check([] { ExpectSpotsIn(NumberedTheme()); }, "active colours");
  RunWindow(run, [](Window& window) {
    // Set while the window is being built, so it is in force at the first paint. TearDown puts the
    // default back.
    activeTheme = NumberedTheme();
    AddEditorPreview(window);
  });
}

// The window around the preview keeps the program's colours: a box before
// and one after it in painting order record the theme they are painted in.
TEST_F(ThemePreviewTest, PaintsTheEditedColoursAndPutsTheActiveThemeBack) {
  HeadlessRun run;
  ThemePreview* preview = nullptr;
  std::vector<ThemeColors> seenOutside;
  std::vector<ThemeColors> seenInside;
  run.script().Check(
      [&] {
        ExpectSpotsIn(NumberedTheme());
        EXPECT_EQ(activeTheme, kDefaultTheme);
        // The preview keeps the program's theme here while its own colours are in force, and puts
        // it back from here.
        EXPECT_EQ(preview->savedColours, kDefaultTheme);
        // One entry for each of the two boxes also shows that neither was painted twice.
        ASSERT_EQ(seenOutside.size(), 2u);
        for (const ThemeColors& seen : seenOutside) EXPECT_EQ(seen, kDefaultTheme);
        ASSERT_EQ(seenInside.size(), 1u);
        EXPECT_EQ(seenInside[0], NumberedTheme()) << "the edited colours are in force while the preview paints";
        // The box after the preview: text box colours and sunken edge of its own.
        EXPECT_EQ(Screen().Pixel(460, 60), kDefaultTheme.Byte(kTextboxColour));
        EXPECT_EQ(Screen().Pixel(451, 51), kDefaultTheme.Byte(kShadow3dColour));
      },
      "first paint");
  RunWindow(run, [&](Window& window) {
    // Builds a paint handler that notes which theme is active at that moment. It holds the vector
    // by reference, so the vectors are locals of the test and outlive the window.
    const auto record = [](std::vector<ThemeColors>& seen) { return [&seen](View&) { seen.push_back(activeTheme); }; };
    (new PlainBox(450, 200, &window))->onPaint = record(seenOutside);
    preview = AddEditorPreview(window);
    // The icon is a child of the preview, so its handler runs in the middle of the preview's
    // painting.
    preview->desktopIcon->onPaint = record(seenInside);
    (new PlainBox(450, 50, &window))->onPaint = record(seenOutside);
    // This local ends with the lambda, while the colours are checked later, so the preview has to
    // hold a copy of its own.
    const ThemeColors numbered = NumberedTheme();
    preview->SetTheme(&numbered, "", "");
  });
}

// Takes two turns. The first check still finds the default colours, hands over new ones and sees
// the preview merely marked; the second finds them painted.
TEST_F(ThemePreviewTest, SetThemeMarksItAndTheNextRepaintShowsTheNewColours) {
  HeadlessRun run;
  ThemePreview* preview = nullptr;
  const ThemeColors numbered = NumberedTheme();
  run.script().Check(
      [&] {
        ExpectSpotsIn(kDefaultTheme);
        preview->SetTheme(&numbered, "", "");
        EXPECT_TRUE(preview->HasFlag(kDirty));
        EXPECT_TRUE(preview->hasColours);
      },
      "hand over colours");
  NextTurn(run.script())
      .Check(
          [&] {
            ExpectSpotsIn(numbered);
            EXPECT_EQ(activeTheme, kDefaultTheme);
            EXPECT_TRUE(NothingDirty(*preview)) << "painting the preview does not ask for another repaint";
          },
          "repainted");
  RunWindow(run, [&](Window& window) { preview = AddEditorPreview(window); });
}

// Null colours turn the whole call into nothing: the name and author passed along are dropped too.
TEST(ThemePreview, SetThemeWithoutColoursChangesNothing) {
  ThemePreview preview(0, 0, nullptr);
  // Cleared by hand, so a mark found after the call can only come from SetTheme.
  preview.ClearFlag(kDirty);
  preview.text->ClearFlag(kDirty);
  preview.SetTheme(nullptr, "Blue", "Ann");
  EXPECT_FALSE(preview.hasColours);
  EXPECT_TRUE(preview.name.empty());
  EXPECT_TRUE(preview.author.empty());
  EXPECT_EQ(preview.text->caption, kPreviewDefaultText);
  EXPECT_FALSE(preview.HasFlag(kDirty));
  EXPECT_FALSE(preview.text->HasFlag(kDirty));
}

// Window title, Selection and Selection text appear in no view of the
// scene; every other word shows somewhere.
TEST_F(ThemePreviewTest, OnlyTheWordsItShowsChangeThePicture) {
  HeadlessRun run;
  ThemePreview* preview = nullptr;
  const ThemeColors base = NumberedTheme();
  IndexedImage basePicture;
  std::array<IndexedImage, kThemeWordCount> pictures;
  // SetTheme is given addresses into this array when the queued steps run, so all the variants
  // have to exist until the window has closed.
  std::array<ThemeColors, kThemeWordCount> changed;
  run.script().Check([&] { preview->SetTheme(&base, "", ""); }, "base colours");
  NextTurn(run.script()).Check([&] { basePicture = CapturePreview(); }, "base picture");
  // Queues two steps for each word, handing over the colours and capturing them a turn later.
  // Every variant starts from the base again, so the picture differs by one word only.
  for (int word = 0; word < kThemeWordCount; ++word) {
    changed[word] = base;
    changed[word][word] = 15;  // white: no word of the base has it
    // The word is captured by value because the loop is long over when this step runs.
    run.script().Check([&, word] { preview->SetTheme(&changed[word], "", ""); }, "change one word");
    NextTurn(run.script()).Check([&, word] { pictures[word] = CapturePreview(); }, "its picture");
  }
  RunWindow(run, [&](Window& window) { preview = AddEditorPreview(window); });

  // Empty pictures would compare equal and hide a failed capture, so the test stops here.
  ASSERT_FALSE(basePicture.indices.empty());
  for (int word = 0; word < kThemeWordCount; ++word) {
    const bool unseen = word == kWindowTitleColour || word == kSelectionColour || word == kSelectionTextColour;
    // Tests both directions: the three unseen words must leave the picture as it was, and every
    // other word must change it.
    EXPECT_EQ(pictures[word].indices == basePicture.indices, unseen) << "word " << word;
  }
}

// ---------------------------------------------------------------------------
// Texts

struct TextCase {
  const char* name;
  const char* themeName;
  const char* author;
  // What the preview keeps of the name, at most 20 characters.
  const char* storedName;
  const char* storedAuthor;
  // Name and author with a line break between them, or the default text when both are empty.
  const char* shown;
};

class ThemePreviewTextTest : public CaseTest<TextCase> {};

// The line break stays when one of the two is missing. Blue alone shows as "Blue\r" and Ann alone
// as "\rAnn", so the author keeps to the second line.
TEST_P(ThemePreviewTextTest, ShowsNameAndAuthorOrTheDefaultText) {
  const TextCase& c = GetParam();
  ThemePreview preview(0, 0, nullptr);
  preview.text->ClearFlag(kDirty);
  preview.SetTheme(&kDefaultTheme, c.themeName, c.author);
  EXPECT_EQ(preview.name, c.storedName);
  EXPECT_EQ(preview.author, c.storedAuthor);
  EXPECT_EQ(preview.text->caption, c.shown);
  EXPECT_TRUE(preview.text->HasFlag(kDirty));
}

// The last case cuts name and author separately, each after 20 characters, so a long name takes no
// room from the author.
INSTANTIATE_TEST_SUITE_P(Texts, ThemePreviewTextTest,
                         ::testing::Values(TextCase{"BothEmpty", "", "", "", "", "This is a preview of\rthe theme."},
                                           TextCase{"NameOnly", "Blue", "", "Blue", "", "Blue\r"},
                                           TextCase{"AuthorOnly", "", "Ann", "", "Ann", "\rAnn"},
                                           TextCase{"Both", "Blue", "Ann", "Blue", "Ann", "Blue\rAnn"},
                                           TextCase{"LongNameAndAuthorCutTo20", "A theme name of 25 chars",
                                                    "An author of 24 letters", "A theme name of 25 c",
                                                    "An author of 24 lett",
                                                    "A theme name of 25 c\rAn author of 24 lett"}),
                         CaseName());

// The text label paints no background, so the preview repaints the whole
// scene under a new text and the old lines vanish.
TEST_F(ThemePreviewTest, NewTextReplacesTheOldOnScreen) {
  HeadlessRun run;
  ThemePreview* preview = nullptr;
  run.script().Check(
      [&] {
        // The two default lines are 12 pixels apart, at 73 and 85, which gives the areas checked
        // once the text has changed.
        EXPECT_TRUE(TextDrawnAt("This is a preview of", 82, 73, kBlack));
        EXPECT_TRUE(TextDrawnAt("the theme.", 82, 85, kBlack));
        preview->SetTheme(&kDefaultTheme, "Blue", "");
      },
      "default text");
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_TRUE(TextDrawnAt("Blue", 82, 73, kBlack));
            // Characters are 8 pixels wide. The old line had 20 of them, 160 pixels from 82 on,
            // and Blue covers the first 32, so everything after those must be back to the window
            // colour.
            EXPECT_TRUE(AreaIs(82 + 32, 73, 82 + 159, 80, kDefaultTheme.Byte(kWindowColour)))
                << "rest of the first line";
            // The old second line, "the theme.", took 10 characters or 80 pixels, and nothing of
            // it may remain.
            EXPECT_TRUE(AreaIs(82, 85, 82 + 79, 92, kDefaultTheme.Byte(kWindowColour))) << "an empty second line";
          },
          "name only");
  RunWindow(run, [&](Window& window) { preview = AddEditorPreview(window); });
}

// ---------------------------------------------------------------------------
// Input and icons

TEST_F(ThemePreviewTest, TakesNoClicksOrKeysAndTheSecondButtonStaysPressedIn) {
  HeadlessRun run;
  ThemePreview* preview = nullptr;
  int clicks = 0;
  // The three places lie on the first button, the second button and the text box, in this order.
  run.script()
      .Press(100, 150)
      .Check(
          [&] {
            // Looked at while the mouse button is still down, when a button that took the press
            // would be sunken.
            EXPECT_FALSE(preview->firstButton->HasFlag(kActive));
            EXPECT_EQ(Screen().Pixel(38, 141), kWhite) << "the first button stays raised";
          },
          "held on the first button")
      .Release()
      .Click(320, 150)
      .Click(100, 120)
      .Type("abc")
      .Extended(kScanAltP)
      .Check(
          [&] {
            EXPECT_EQ(clicks, 0);
            // The typed abc must not have reached the text box either.
            EXPECT_EQ(preview->textBox->text, "Textbox");
            EXPECT_FALSE(preview->textBox->HasFlag(kActive));
            EXPECT_TRUE(preview->secondButton->HasFlag(kActive));
            EXPECT_EQ(Screen().Pixel(304, 141), kBlack) << "the second button stays sunken";
            EXPECT_TRUE(TextDrawnAt("Button", 327, 149, kBlack));
          },
          "after clicks and keys");
  RunWindow(run, [&](Window& window) {
    preview = AddEditorPreview(window);
    // Gives each view a click handler and the Alt+P shortcut. Without something to trigger, a
    // count of zero clicks would prove nothing.
    for (View* view : std::array<View*, 3>{preview->firstButton, preview->secondButton, preview->textBox}) {
      view->AddKey(ExtendedKey(kScanAltP));
      view->onClick = [&clicks](View&) { ++clicks; };
    }
  });
}

// A missing icon must not keep the scene from being painted. A red patch appears in its place, and
// one small area inside each of the two icons is enough to tell.
TEST_F(ThemePreviewTest, MissingIconsShowTheFallback) {
  HeadlessRun run;  // no icons installed
  run.script().Check(
      [] {
        EXPECT_TRUE(AreaIs(40, 68, 44, 72, kRed)) << "logo";
        EXPECT_TRUE(AreaIs(28, 291, 32, 295, kRed)) << "desktop icon";
      },
      "fallbacks");
  RunWindow(run, [](Window& window) { AddEditorPreview(window); });
}

// ---------------------------------------------------------------------------
// Golden pictures

struct GoldenCase {
  const char* name;  // of the picture under tests/golden
  // Called in the test body, so the theme is not needed yet while the list of cases is being
  // built.
  std::function<ThemeColors()> colours;
  const char* themeName;
  const char* author;
};

// A failure names the case instead of dumping its bytes.
class ThemePreviewGoldenTest : public CaseTest<GoldenCase> {
 protected:
  // This fixture derives from CaseTest and not from ThemePreviewTest, so it needs the same reset
  // of its own.
  void TearDown() override { activeTheme = kDefaultTheme; }
};

TEST_P(ThemePreviewGoldenTest, MatchesTheGoldenPicture) {
  const GoldenCase& c = GetParam();
  HeadlessRun run;
  // Has to come before the window runs, or the picture would show the red fallbacks in place of
  // the icons.
  InstallIcons(run);
  ThemePreview* preview = nullptr;
  IndexedImage actual;
  // Kept in a local because the queued check passes its address on to SetTheme later.
  const ThemeColors colours = c.colours();
  run.script().Check([&] { preview->SetTheme(&colours, c.themeName, c.author); }, "hand over the theme");
  NextTurn(run.script()).Check([&] { actual = CapturePreview(); }, "capture the preview");
  RunWindow(run, [&](Window& window) { preview = AddEditorPreview(window); });
  // The comparison works on the copy captured during the run, so the window may be gone by now.
  ExpectMatchesGolden(c.name, actual);
}

// A green desktop, dark grey windows with white text and a red band, blue
// buttons, a black text box with light green text.
ThemeColors NightTheme() { return {{2, 0, 8, 1, 0, 10, 15, 4, 15, 7, 0, 1, 15}}; }

// The first picture covers the default text in the default colours, the second a name with an
// author in a theme far from it.
INSTANTIATE_TEST_SUITE_P(Themes, ThemePreviewGoldenTest,
                         ::testing::Values(GoldenCase{"preview_default", [] { return kDefaultTheme; }, "", ""},
                                           GoldenCase{"preview_night", NightTheme, "Night", "Tarvo team"}),
                         CaseName());

}  // namespace
}  // namespace tarvo::test
