// Image views: icon files shown as they are at every paint, whoever changed
// them, the fallback for files of the wrong size or shape, and the sizing
// and marking rules.
#include "tarvo/controls/image_view.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/files/whole_file.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/platform.h"
#include "tarvo/platform/web/web_files.h"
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

// A file of the right size whose header words are not 31 and 31 holds no
// 32 x 32 icon: it shows the fallback, never a picture of another shape
// (or none at all) in the frame.
struct HeaderCase {
  const char* name;
  int widthWord;
  int heightWord;
};

class ImageViewHeaderTest : public CaseTest<HeaderCase> {};

TEST_P(ImageViewHeaderTest, HeaderOfAnotherShapeShowsTheFallback) {
  const int widthWord = GetParam().widthWord;
  const int heightWord = GetParam().heightWord;
  HeadlessRun run;
  auto bytes = IconFile();
  bytes[0] = static_cast<std::uint8_t>(widthWord & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(widthWord >> 8);
  bytes[2] = static_cast<std::uint8_t>(heightWord & 0xFF);
  bytes[3] = static_cast<std::uint8_t>(heightWord >> 8);
  run.WriteFile("ICONS/SAMPLE.BIN", bytes);
  run.script().Check(
      [&] {
        EXPECT_TRUE(ShowsFallback(kInside, kInside));
        // Nothing below the frame, where a 16 x 64 picture would reach:
        // the window's ground, as in its corner.
        EXPECT_TRUE(AreaIs(kLeft, kTop + 36, kLeft + 40, kTop + 70, Screen().Pixel(5, 5)));
      },
      "fallback");
  RunWindow(run, [&](Window& window) { new ImageView(kLeft, kTop, "SAMPLE", &window); });
}

// 16 x 64 takes the same 518 bytes as 32 x 32.
INSTANTIATE_TEST_SUITE_P(Headers, ImageViewHeaderTest,
                         ::testing::Values(HeaderCase{"TooLargeForTheFile", 0xFFFF, 0xFFFF},
                                           HeaderCase{"OnePixel", 0, 0}, HeaderCase{"SixteenBySixtyFour", 15, 63},
                                           HeaderCase{"ThirtyOneRows", 31, 30}, HeaderCase{"ThirtyOneColumns", 30, 31}),
                         CaseName());

TEST(ImageView, NameIsLookedUpWithoutRegardToCase) {
  HeadlessRun run;
  run.WriteFile("ICONS/SAMPLE.BIN", IconFile());
  run.script().Check([&] { EXPECT_TRUE(ShowsPattern(kInside, kInside)); }, "found");
  RunWindow(run, [&](Window& window) { new ImageView(kLeft, kTop, "sample", &window); });
}

TEST(ImageView, ShowsTheFileAsItIsAtEveryPaint) {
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

namespace fs = std::filesystem;

// The icon file of the change tests, on the host.
fs::path SampleFile(const HeadlessRun& run) { return run.root() / "ICONS" / "SAMPLE.BIN"; }

// Overwrites the file's bytes in place from the start: the same file, the
// same size unless bytes is longer.
void WriteInPlace(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

// What a change test works on: the run's drive, and a directory beside it
// on the same file system.
struct ChangeScene {
  HeadlessRun& run;
  fs::path outside;
};

struct ChangeCase {
  const char* name;
  // Done between two paints, from the outside, to the file IconFile() made.
  std::function<void(ChangeScene&)> change;
  int shift;  // the picture shown after it: IconFile(shift), or -1 for the fallback
  // Done before the first paint, in place of writing ICONS/SAMPLE.BIN.
  std::function<void(ChangeScene&)> setUp = nullptr;
};

// The header words alone: 1 x 1 instead of 32 x 32.
const std::vector<std::uint8_t> kSpoiltHeader = {0, 0, 0, 0};

const ChangeCase kChanges[] = {
    {"Unchanged", [](ChangeScene&) {}, 0},
    {"RewrittenInPlace", [](ChangeScene& s) { s.run.WriteFile("ICONS/SAMPLE.BIN", IconFile(5)); }, 5},
    {"ReplacedByRename",
     [](ChangeScene& s) {
       s.run.WriteFile("ICONS/NEW.TMP", IconFile(5));
       fs::rename(s.run.root() / "ICONS" / "NEW.TMP", SampleFile(s.run));
     },
     5},
    {"Removed", [](ChangeScene& s) { fs::remove(SampleFile(s.run)); }, -1},
    {"CutShort", [](ChangeScene& s) { fs::resize_file(SampleFile(s.run), 517); }, -1},
    {"Grown", [](ChangeScene& s) { fs::resize_file(SampleFile(s.run), 519); }, -1},
    {"HeaderSpoilt", [](ChangeScene& s) { WriteInPlace(SampleFile(s.run), kSpoiltHeader); }, -1},
    // A second name of the same file, outside the drive, where no directory
    // of the drive sees the write.
    {"WrittenThroughANameOutsideTheDrive", [](ChangeScene& s) { WriteInPlace(s.outside / "SAMPLE.BIN", IconFile(5)); },
     5,
     [](ChangeScene& s) {
       s.run.WriteFile("ICONS/SAMPLE.BIN", IconFile());
       fs::create_hard_link(SampleFile(s.run), s.outside / "SAMPLE.BIN");
     }},
    {"DirectoryReplaced",
     [](ChangeScene& s) {
       fs::rename(s.run.root() / "ICONS", s.run.root() / "OLD");
       s.run.WriteFile("ICONS/SAMPLE.BIN", IconFile(7));
     },
     7},
    {"DirectoryRemoved", [](ChangeScene& s) { fs::remove_all(s.run.root() / "ICONS"); }, -1},
    // ICONS a link to a directory of the drive, then to another: only the
    // root's entries change.
    {"DirectoryLinkRetargeted",
     [](ChangeScene& s) {
       s.run.WriteFile("SECOND/SAMPLE.BIN", IconFile(9));
       fs::create_directory_symlink("SECOND", s.run.root() / "NEWLINK");
       fs::rename(s.run.root() / "NEWLINK", s.run.root() / "ICONS");
     },
     9,
     [](ChangeScene& s) {
       s.run.WriteFile("FIRST/SAMPLE.BIN", IconFile());
       fs::create_directory_symlink("FIRST", s.run.root() / "ICONS");
     }},
};

class ImageViewChangeTest : public CaseTest<ChangeCase> {};

// Whatever happens to the file between two paints, the second shows it as
// it is then; and it keeps showing that at the paint after.
TEST_P(ImageViewChangeTest, NextPaintShowsTheFileAsItIsNow) {
  const ChangeCase& c = GetParam();
  HeadlessRun run;
  const TempDir outside;
  ChangeScene scene{run, outside.path()};
  ImageView* view = nullptr;
  if (c.setUp) {
    c.setUp(scene);
  } else {
    run.WriteFile("ICONS/SAMPLE.BIN", IconFile());
  }
  const auto shows = [&](int shift) {
    return shift < 0 ? ShowsFallback(kInside, kInside) : ShowsPattern(kInside, kInside, shift);
  };
  run.script().Check(
      [&] {
        ASSERT_TRUE(shows(0));
        c.change(scene);
        view->SetFlag(kDirty);
      },
      "first paint, then the change");
  for (const char* turn : {"the paint after the change", "one more paint"}) {
    NextTurn(run.script())
        .Check(
            [&] {
              EXPECT_TRUE(shows(c.shift));
              view->SetFlag(kDirty);
            },
            turn);
  }
  RunWindow(run, [&](Window& window) { view = new ImageView(kLeft, kTop, "SAMPLE", &window); });
}

INSTANTIATE_TEST_SUITE_P(Changes, ImageViewChangeTest, CasesOf(kChanges), CaseName());

// In the page nobody but the program writes the drive: its own writes,
// through the drive, a whole-file write and an upload, are every change
// there is, and each shows at the next paint.
TEST(ImageView, OnADriveOnlyTheProgramWritesItsOwnWritesShowAtTheNextPaint) {
  HeadlessRun run;
  run.SetDriveWriters(DriveWriters::kThisProgram);
  ImageView* view = nullptr;
  run.WriteFile("ICONS/SAMPLE.BIN", IconFile());
  const std::vector<std::function<void()>> writes = {
      [&] { ASSERT_TRUE(CreateFileWith("C:\\ICONS\\SAMPLE.BIN", IconFile(3))); },
      [&] {
        DosFile file(Dos());
        ASSERT_TRUE(file.Open("C:\\ICONS\\SAMPLE.BIN", OpenMode::kReadWrite));
        ASSERT_EQ(file.Write(kSpoiltHeader), kSpoiltHeader.size());
        ASSERT_TRUE(file.Close());
      },
      [&] {
        std::string error;
        ASSERT_TRUE(WriteWholeFile(SampleFile(run), IconFile(6), error)) << error;
      },
      [&] {
        const UploadResult upload =
            AcceptUpload(run.root(), FileOffer{"ICONS", ".BIN", 518}, "sample.bin", IconFile(9));
        ASSERT_TRUE(upload.saved) << upload.message;
      },
  };
  const int shown[] = {3, -1, 6, 9};
  run.script().Check(
      [&] {
        ASSERT_TRUE(ShowsPattern(kInside, kInside, 0));
        writes[0]();
        view->SetFlag(kDirty);
      },
      "first paint, then a write");
  for (std::size_t i = 0; i < writes.size(); ++i) {
    NextTurn(run.script())
        .Check(
            [&, i] {
              EXPECT_TRUE(shown[i] < 0 ? ShowsFallback(kInside, kInside) : ShowsPattern(kInside, kInside, shown[i]))
                  << "after write " << i;
              if (i + 1 < writes.size()) writes[i + 1]();
              view->SetFlag(kDirty);
            },
            "the paint after a write");
  }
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
