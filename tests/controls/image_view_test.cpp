// Image views: icon files read on every paint, the fallback for files of
// the wrong size, and the sizing and marking rules.
#include "tarvo/controls/image_view.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/painters.h"

namespace tarvo::test {
namespace {

// The view of these tests stands at (100, 100); with the raised frame its
// 32 x 32 inside starts at (102, 102).
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kInside = 102;

// A 32 x 32 picture where every pixel tells its place: colour (x + 2y) % 16.
std::vector<std::uint8_t> PatternIndices(int shift = 0) {
  std::vector<std::uint8_t> indices(32 * 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) indices[y * 32 + x] = static_cast<std::uint8_t>((x + 2 * y + shift) % 16);
  }
  return indices;
}

std::vector<std::uint8_t> IconFile(int shift = 0) { return EncodeImage(32, 32, PatternIndices(shift)); }

::testing::AssertionResult ShowsPattern(int left, int top, int shift = 0) {
  const auto indices = PatternIndices(shift);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (Screen().Pixel(left + x, top + y) != indices[y * 32 + x]) {
        return ::testing::AssertionFailure() << "icon pixel (" << x << ", " << y << ") differs";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Red square with IMG above ERR in white.
::testing::AssertionResult ShowsFallback(int left, int top) {
  for (const auto& corner : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
    if (Screen().Pixel(left + corner.first, top + corner.second) != kRed) {
      return ::testing::AssertionFailure() << "no red square at (" << corner.first << ", " << corner.second << ")";
    }
  }
  if (auto r = TextDrawnAt("IMG", left + 5, top + 6, kWhite); !r) return r;
  return TextDrawnAt("ERR", left + 5, top + 18, kWhite);
}

struct FileCase {
  const char* name;
  int sizeChange;  // bytes added to (or taken from) a good 518-byte file
  bool present;
  bool fallback;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class ImageViewFileTest : public CaseTest<FileCase> {};

TEST_P(ImageViewFileTest, ShowsTheIconOnlyFromAFileOfExactlyTheRightSize) {
  const FileCase& c = GetParam();
  HeadlessRun run;
  auto bytes = IconFile();
  ASSERT_EQ(bytes.size(), 518u);
  bytes.resize(static_cast<std::size_t>(518 + c.sizeChange), 0);
  if (c.present) run.WriteFile("ICONS/SAMPLE.BIN", bytes);
  run.script().Check(
      [&] {
        if (c.fallback) {
          EXPECT_TRUE(ShowsFallback(kInside, kInside));
        } else {
          EXPECT_TRUE(ShowsPattern(kInside, kInside));
        }
        EXPECT_EQ(Screen().Pixel(kLeft, kTop), kWhite) << "raised frame";
        EXPECT_EQ(Screen().Pixel(kLeft + 35, kTop + 35), kBlack);
      },
      "picture");
  RunWindow(run, [&](Window& window) { new ImageView(kLeft, kTop, "SAMPLE", &window); });
}

INSTANTIATE_TEST_SUITE_P(Files, ImageViewFileTest,
                         ::testing::Values(FileCase{"Exact", 0, true, false}, FileCase{"OneShort", -1, true, true},
                                           FileCase{"OneOver", 1, true, true}, FileCase{"Empty", -518, true, true},
                                           FileCase{"Missing", 0, false, true}),
                         CaseName());

TEST(ImageView, NameIsLookedUpWithoutRegardToCase) {
  HeadlessRun run;
  run.WriteFile("ICONS/SAMPLE.BIN", IconFile());
  run.script().Check([&] { EXPECT_TRUE(ShowsPattern(kInside, kInside)); }, "found");
  RunWindow(run, [&](Window& window) { new ImageView(kLeft, kTop, "sample", &window); });
}

TEST(ImageView, ReadsTheFileAgainOnEveryPaint) {
  HeadlessRun run;
  ImageView* view = nullptr;
  run.WriteFile("ICONS/SAMPLE.BIN", IconFile());
  run.script().Check(
      [&] {
        EXPECT_TRUE(ShowsPattern(kInside, kInside));
        run.WriteFile("ICONS/SAMPLE.BIN", IconFile(5));
        view->SetFlag(kDirty);
      },
      "first picture, then a new file");
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_TRUE(ShowsPattern(kInside, kInside, 5));
            std::filesystem::remove(run.root() / "ICONS" / "SAMPLE.BIN");
            view->SetFlag(kDirty);
          },
          "new picture, then no file");
  NextTurn(run.script()).Check([&] { EXPECT_TRUE(ShowsFallback(kInside, kInside)); }, "fallback");
  RunWindow(run, [&](Window& window) { view = new ImageView(kLeft, kTop, "SAMPLE", &window); });
}

TEST(ImageView, EmptyNamePaintsOnlyTheFrameAndItsWhiteFill) {
  HeadlessRun run;
  run.script().Check(
      [&] {
        EXPECT_TRUE(AreaIs(kInside, kInside, kInside + 31, kInside + 31, kWhite));
        EXPECT_EQ(Screen().Pixel(kLeft + 1, kTop + 1), kLightGrey);
      },
      "frame only");
  RunWindow(run, [&](Window& window) { new ImageView(kLeft, kTop, "", &window); });
}

TEST(ImageView, SizeFollowsTheFrameAtTheNextPaint) {
  HeadlessRun run;
  ImageView* view = nullptr;
  run.WriteFile("ICONS/SAMPLE.BIN", IconFile());
  run.script().Check(
      [&] {
        EXPECT_EQ(view->width, 35);
        EXPECT_EQ(view->height, 35);
        view->frameStyle = kFrameWindow;
        view->SetFlag(kDirty);
      },
      "switch to the window frame");
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_EQ(view->width, 43);
            EXPECT_EQ(view->height, 43);
            EXPECT_TRUE(ShowsPattern(kLeft + 6, kTop + 6));
            EXPECT_EQ(Screen().Pixel(kLeft + 43, kTop + 43), kBlack) << "window frame's outer corner";
          },
          "43 x 43");
  RunWindow(run, [&](Window& window) { view = new ImageView(kLeft, kTop, "SAMPLE", &window); });
}

struct SetIconCase {
  const char* name;
  const char* initial;
  const char* newName;
  const char* stored;
  std::array<bool, 2> marked;  // by each of two equal calls
};

class ImageViewSetIconTest : public CaseTest<SetIconCase> {};

TEST_P(ImageViewSetIconTest, MarksOnlyWhenTheNameDiffersBeforeCutting) {
  const SetIconCase& c = GetParam();
  ImageView view(0, 0, c.initial, nullptr);
  for (const bool marked : c.marked) {
    view.ClearFlag(kDirty);
    view.SetIcon(c.newName);
    EXPECT_EQ(view.iconName, c.stored);
    EXPECT_EQ(view.HasFlag(kDirty), marked);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ImageViewSetIconTest,
    ::testing::Values(SetIconCase{"Same", "MSGINFO", "MSGINFO", "MSGINFO", {false, false}},
                      SetIconCase{"Other", "MSGINFO", "MSGWARN", "MSGWARN", {true, false}},
                      // The 9-character name differs from its own first 8, every time.
                      SetIconCase{"NineCharactersEveryTime", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGH", {true, true}},
                      SetIconCase{"Cleared", "LOGO", "", "", {true, false}}),
    CaseName());

TEST(ImageView, ConstructorCutsTheNameToEightCharacters) {
  ImageView view(0, 0, "LONGICONNAME", nullptr);
  EXPECT_EQ(view.iconName, "LONGICON");
}

}  // namespace
}  // namespace tarvo::test
