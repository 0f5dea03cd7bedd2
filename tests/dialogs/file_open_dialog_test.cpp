// The file open dialog run headless over a small drive: where its children
// stand, what its lists, boxes and preview show (read back from the
// screen), the keys and clicks that browse, choose and cancel, the failures
// of the drive box, of entering and of searching a directory, and what it
// returns and restores.
#include "tarvo/dialogs/file_open_dialog.h"
#include "tarvo/core/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dialog_fixture.h"
#include "support/headless_run.h"
#include "support/named_case.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"
#include "tarvo/platform/screen/font8x8.h"
#include "tarvo/views/painters.h"

namespace tarvo::test {
namespace {

// The dialog sits at (85, 39); its inner area starts 6 pixels further in.
constexpr int kFileListX = 101;
constexpr int kDirListX = 272;
constexpr int kListY = 110;
constexpr int kPatternTextX = 105;
constexpr int kDriveTextX = 277;
constexpr int kBoxTextY = 73;
constexpr int kIconX = 476;  // the preview's 32 x 32 inside
constexpr int kIconY = 145;
constexpr int kCell = 8;
// Middles of the arrow buttons beside each list.
constexpr int kFileArrowX = 260;
constexpr int kDirArrowX = 431;
constexpr int kUpArrowY = 155;
constexpr int kDownArrowY = 249;
// Middles of the buttons and the boxes.
constexpr int kSelectX = 493;
constexpr int kSelectY = 78;
constexpr int kCancelX = 494;
constexpr int kCancelY = 108;
constexpr int kPatternBoxX = 175;
constexpr int kDriveBoxX = 347;
constexpr int kBoxY = 76;

// Where a click lands on row r (0-based) of a list.
constexpr int RowMiddleY(int row) { return kListY + 3 + 12 * row + 6; }

// The glyph drawn in the 8 x 8 cell at (x, y): a pixel is set when it
// differs from back. '\0' for a blank cell, '?' for no known glyph.
char ReadCell(int x, int y, std::uint8_t back) {
  Glyph cell{};
  for (int row = 0; row < kCell; ++row) {
    for (int column = 0; column < kCell; ++column) {
      if (Screen().Pixel(x + column, y + row) != back) cell[row] |= static_cast<std::uint8_t>(0x80 >> column);
    }
  }
  if (cell == Glyph{}) return '\0';
  const auto& font = Font8x8();
  for (int c = 33; c < 127; ++c) {
    if (font[c] == cell) return static_cast<char>(c);
  }
  return '?';
}

// The one-word text drawn from (x, y) on, up to its first blank cell or
// the screen's edge (off the screen every cell differs from a coloured
// back).
std::string ReadText(int x, int y, std::uint8_t back) {
  std::string text;
  for (; x + kCell <= kScreenWidth; x += kCell) {
    const char c = ReadCell(x, y, back);
    if (c == '\0') break;
    text += c;
  }
  return text;
}

std::string ReadBox(int textX) { return ReadText(textX, kBoxTextY, activeTheme.Byte(kTextboxColour)); }

// The rows a list shows, and which one is highlighted (-1: none).
struct ListRows {
  std::vector<std::string> rows;
  int highlighted = -1;
};

ListRows ReadList(int listX) {
  ListRows shown;
  for (int row = 0; row < 15; ++row) {
    const int top = kListY + 3 + 12 * row;
    const std::uint8_t back = Screen().Pixel(listX + 3, top);
    std::string text = ReadText(listX + 5, top + 2, back);
    if (text.empty()) break;
    if (back == activeTheme.Byte(kSelectionColour)) shown.highlighted = row;
    shown.rows.push_back(std::move(text));
  }
  return shown;
}

// prefix01suffix, prefix02suffix, ... from first to last.
std::vector<std::string> Numbered(std::string_view prefix, int first, int last, std::string_view suffix = "") {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    names.push_back(std::string(prefix) + (n < 10 ? "0" : "") + std::to_string(n) + std::string(suffix));
  }
  return names;
}

std::vector<std::string> ManyFiles(int first, int last) { return Numbered("F", first, last, ".BIN"); }

// Whether an open message box shows exactly the two lines of its message,
// laid out as message boxes are: as wide as the longer line plus 70 (at
// least 270), 96 high, centred, the text 52 and 7 pixels into its inner
// area. A blank cell after each line shows that nothing follows it.
::testing::AssertionResult MessageShows(std::string_view line1, std::string_view line2) {
  const int width = std::max<int>(270, 8 * static_cast<int>(std::max(line1.size(), line2.size())) + 70);
  const int left = (639 - width) / 2 + 6 + 52;
  const int top = (349 - 96) / 2 + 6 + 7;
  const std::uint8_t colour = activeTheme.Byte(kWindowTextColour);
  if (auto first = TextDrawnAt(std::string(line1) + " ", left, top, colour); !first) return first;
  return TextDrawnAt(std::string(line2) + " ", left, top + 12, colour);
}

class FileOpenDialogTest : public ::testing::Test {
 protected:
  FileOpenDialogTest() {
    for (const char* name : {"THEMES/ALPHA.BIN", "THEMES/BETA.BIN", "THEMES/GAMMA.BIN", "THEMES/LOCKED.BIN",
                             "THEMES/README.TXT", "THEMES/CON", "THEMES/.HIDDEN.BIN", "THEMES/OLD/OLD1.BIN",
                             "THEMES/OLD/OLD2.BIN", "THEMES/.SECRET/SECRET.BIN", "ROOT.BIN", "ICONS/NOTES.TXT"}) {
      run.WriteFile(name, {1, 2, 3});
    }
    // A directory and a file whose names take all 12 characters of 8.3.
    run.WriteFile("THEMES/NEW/LONGNAME.DIR/LONGNAME.BIN", {});
    std::filesystem::permissions(run.root() / "THEMES" / "LOCKED.BIN", std::filesystem::perms::owner_read);
    for (const std::string& name : ManyFiles(1, 40)) run.WriteFile("MANY/" + name, {});
    for (const std::string& name : Numbered("D", 1, 20))
      std::filesystem::create_directories(run.root() / "MANY" / name);
    InstallIcons(run);
  }

  // Runs the dialog over the script queued so far; keeps the current
  // directory it leaves behind and whether the screen came back as it was.
  ShortString Open(std::string_view pattern, std::string_view directory) {
    ShortString result;
    const int code = run.Run([&] {
      Application app;
      config.soundOn = 1;
      PaintBackdrop();
      backdrop = ScreenCopy();
      result = ShowFileOpenDialog(pattern, directory);
      screenRestored = ScreenCopy() == backdrop;
      dirAfter = Dos().CurrentDirectory(0);
    });
    EXPECT_EQ(code, 0);
    return result;
  }

  Script& script() { return run.script(); }
  Script& ExpectFiles(std::vector<std::string> rows, int highlighted, std::string label) {
    return ExpectList(kFileListX, std::move(rows), highlighted, std::move(label));
  }
  Script& ExpectDirs(std::vector<std::string> rows, int highlighted, std::string label) {
    return ExpectList(kDirListX, std::move(rows), highlighted, std::move(label));
  }
  Script& ExpectList(int listX, std::vector<std::string> rows, int highlighted, std::string label) {
    return script().Check(
        [listX, rows = std::move(rows), highlighted] {
          const ListRows shown = ReadList(listX);
          EXPECT_EQ(shown.rows, rows);
          EXPECT_EQ(shown.highlighted, highlighted);
        },
        std::move(label));
  }
  Script& ExpectDriveBox(std::string text) {
    return script().Check([text = std::move(text)] { EXPECT_EQ(ReadBox(kDriveTextX), text); }, "drive box");
  }
  // In the text box being edited: erases its last characters, types text
  // and ends the editing with Enter.
  Script& Retype(int erased, std::string_view text) {
    for (int i = 0; i < erased; ++i) script().Key("\b");
    return script().Type(text).Key("\r");
  }
  Script& EditPattern(int erased, std::string_view text) {
    script().Extended(kScanAltP);
    return Retype(erased, text);
  }
  // Types text into the drive box in place of its letter.
  Script& TypeDrive(std::string_view text) {
    script().Extended(kScanAltR);
    return Retype(1, text);
  }

  HeadlessRun run;
  ScreenPixels backdrop;
  std::string dirAfter;
  bool screenRestored = false;
};

const std::vector<std::string> kThemeFiles{"ALPHA.BIN", "BETA.BIN", "GAMMA.BIN", "LOCKED.BIN"};
const std::vector<std::string> kThemeDirs{"..", "NEW", "OLD"};
// CONFIG is made by the application in the current directory, the root.
const std::vector<std::string> kRootDirs{"CONFIG", "ICONS", "MANY", "THEMES"};

TEST_F(FileOpenDialogTest, EveryChildStandsWhereTheLayoutPutsIt) {
  script().Check(
      [this] {
        EXPECT_EQ(ChangedArea(backdrop), (Corners{85, 39, 553, 309})) << "the window";
        const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
        // The inner area starts at (91, 45); text boxes have their
        // captions 15 pixels above them.
        EXPECT_TRUE(SunkenAt({100, 67, 250, 86})) << "Pattern box";
        EXPECT_TRUE(TextDrawnAt("Pattern", 100, 52, ink));
        EXPECT_TRUE(SunkenAt({272, 67, 422, 86})) << "Drive box";
        EXPECT_TRUE(TextDrawnAt("Drive", 272, 52, ink));
        EXPECT_TRUE(TextDrawnAt("Files", 101, 96, ink));
        EXPECT_TRUE(TextDrawnAt("Directories", 272, 96, ink));
        EXPECT_TRUE(SunkenAt({101, 110, 251, 295})) << "file list";
        EXPECT_TRUE(SunkenAt({272, 110, 422, 295})) << "directory list";
        EXPECT_TRUE(RaisedAt({447, 67, 539, 89})) << "Select";
        EXPECT_TRUE(TextDrawnAt("Select", 469, 74, ink));
        EXPECT_TRUE(RaisedAt({448, 97, 540, 119})) << "Cancel";
        EXPECT_TRUE(TextDrawnAt("Cancel", 470, 104, ink));
        // The arrow buttons stand 2 pixels right of their lists.
        const std::string up(1, kArrowUpChar);
        const std::string down(1, kArrowDownChar);
        EXPECT_TRUE(RaisedAt({253, 110, 267, 201})) << "file list up";
        EXPECT_TRUE(TextDrawnAt(up, 256, 151, ink));
        EXPECT_TRUE(RaisedAt({253, 204, 267, 295})) << "file list down";
        EXPECT_TRUE(TextDrawnAt(down, 256, 245, ink));
        EXPECT_TRUE(RaisedAt({424, 110, 438, 201})) << "directory list up";
        EXPECT_TRUE(TextDrawnAt(up, 427, 151, ink));
        EXPECT_TRUE(RaisedAt({424, 204, 438, 295})) << "directory list down";
        EXPECT_TRUE(TextDrawnAt(down, 427, 245, ink));
        EXPECT_TRUE(RaisedAt({474, 143, 509, 178})) << "preview";
      },
      "look at the dialog");
  script().Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "");
}

// One way of closing the dialog after Down has selected the second file.
struct CloseCase {
  const char* name;
  std::function<void(Script&)> close;
  const char* result;
};

class FileOpenClose : public FileOpenDialogTest, public WithCases<CloseCase> {};

TEST_P(FileOpenClose, ChoosesTheSelectedFileOrNothing) {
  const CloseCase& c = GetParam();
  script().Extended(kScanDown);
  c.close(script());
  EXPECT_EQ(Open("*.BIN", "THEMES"), c.result);
}

const char* const kBeta = "C:\\THEMES\\BETA.BIN";

INSTANTIATE_TEST_SUITE_P(
    FileOpen, FileOpenClose,
    ::testing::Values(CloseCase{"ClickOnSelect", [](Script& s) { s.Click(kSelectX, kSelectY); }, kBeta},
                      CloseCase{"Enter", [](Script& s) { s.Key("\r"); }, kBeta},
                      CloseCase{"AltS", [](Script& s) { s.Extended(kScanAltS); }, kBeta},
                      // Into NEW, into its LONGNAME.DIR, and its LONGNAME.BIN chosen: names of
                      // all 12 characters go whole into the path.
                      CloseCase{"FullLengthNames",
                                [](Script& s) {
                                  s.Key("\t").Extended(kScanDown).Key("\r").Extended(kScanDown).Key("\r");
                                  s.Extended(kScanShiftTab).Key("\r");
                                },
                                "C:\\THEMES\\NEW\\LONGNAME.DIR\\LONGNAME.BIN"},
                      CloseCase{"ClickOnCancel", [](Script& s) { s.Click(kCancelX, kCancelY); }, ""},
                      CloseCase{"Esc", [](Script& s) { s.Key("\x1B"); }, ""},
                      CloseCase{"AltC", [](Script& s) { s.Extended(kScanAltC); }, ""}),
    CaseName());

TEST_F(FileOpenDialogTest, StartsInTheGivenDirectoryAndEnterReturnsTheFirstFile) {
  ExpectFiles(kThemeFiles, 0, "theme files, the first highlighted");
  ExpectDirs(kThemeDirs, -1, "the parent first, then the subdirectories");
  ExpectDriveBox("C");
  script().Check([] { EXPECT_EQ(ReadBox(kPatternTextX), "*.BIN"); }, "pattern box").Key("\r");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "C:\\THEMES\\ALPHA.BIN");
  EXPECT_EQ(dirAfter, "C:\\");
}

TEST_F(FileOpenDialogTest, ARootListsNoParentAndItsFilesComeBackWithOneBackslash) {
  ExpectDirs(kRootDirs, -1, "root directories");
  ExpectFiles({"ROOT.BIN"}, 0, "root files").Key("\r");
  EXPECT_EQ(Open("*.BIN", "C:\\"), "C:\\ROOT.BIN");
}

TEST_F(FileOpenDialogTest, AnEmptyDirectoryStartsInTheCurrentOne) {
  run.SetWorkingDir(run.root() / "THEMES" / "OLD");
  ExpectFiles({"OLD1.BIN", "OLD2.BIN"}, 0, "files of the current directory");
  ExpectDirs({"..", "CONFIG", "ICONS", "THEMES"}, -1, "the parent, then what the application made").Key("\x1B");
  EXPECT_EQ(Open("*.BIN", ""), "");
  EXPECT_EQ(dirAfter, "C:\\THEMES\\OLD");
}

TEST_F(FileOpenDialogTest, EnteringADirectoryResetsBothListsToTheirFirstItem) {
  script().Extended(kScanDown).Key("\t").Extended(kScanDown).Extended(kScanDown);
  ExpectDirs(kThemeDirs, 2, "OLD chosen in the directory list").Key("\r");
  ExpectDirs({".."}, 0, "inside OLD");
  script().Extended(kScanShiftTab);
  ExpectFiles({"OLD1.BIN", "OLD2.BIN"}, 0, "the file list back at its first item").Extended(kScanAltS);
  EXPECT_EQ(Open("*.BIN", "THEMES"), "C:\\THEMES\\OLD\\OLD1.BIN");
}

TEST_F(FileOpenDialogTest, NavigationKeysMoveTheActiveListAndTabTwiceReturns) {
  struct Move {
    std::uint8_t scan;
    std::vector<std::string> files;  // what the file list shows after it
    int highlighted;
  };
  const std::vector<Move> moves{
      {kScanEnd, ManyFiles(31, 40), 9},  {kScanHome, ManyFiles(1, 15), 0},   {kScanPageDown, ManyFiles(16, 30), 0},
      {kScanDown, ManyFiles(16, 30), 1}, {kScanPageUp, ManyFiles(1, 15), 1}, {kScanUp, ManyFiles(1, 15), 0},
  };
  for (const Move& move : moves) {
    script().Extended(move.scan);
    ExpectFiles(move.files, move.highlighted, "file list after scan code " + std::to_string(move.scan));
  }
  std::vector<std::string> dirs{".."};
  for (const std::string& name : Numbered("D", 1, 14)) dirs.push_back(name);
  script().Key("\t").Extended(kScanEnd);
  ExpectDirs(Numbered("D", 15, 20), 5, "End in the directory list");
  ExpectFiles(ManyFiles(1, 15), -1, "the file list untouched and dimmed").Extended(kScanHome);
  ExpectDirs(dirs, 0, "Home in the directory list").Key("\t");
  ExpectFiles(ManyFiles(1, 15), 0, "Tab twice: the file list again");
  ExpectDirs(dirs, -1, "the directory list dimmed").Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "MANY"), "");
}

TEST_F(FileOpenDialogTest, AltDAndAltFMakeTheirListActive) {
  script().Extended(kScanAltD);
  ExpectDirs(kThemeDirs, 0, "Alt+D highlights the directory list");
  ExpectFiles(kThemeFiles, -1, "and dims the file list").Extended(kScanDown);
  ExpectDirs(kThemeDirs, 1, "Down moves the directory list").Extended(kScanAltF);
  ExpectFiles(kThemeFiles, 0, "Alt+F highlights the file list");
  ExpectDirs(kThemeDirs, -1, "and dims the directory list").Extended(kScanAltF);
  ExpectFiles(kThemeFiles, 0, "Alt+F again keeps it").Extended(kScanDown).Key("\r");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "C:\\THEMES\\BETA.BIN");
}

TEST_F(FileOpenDialogTest, ClicksInThePatternAndDriveBoxesStartTheirEditing) {
  script().Click(kPatternBoxX, kBoxY);
  Retype(5, "*.TXT");
  ExpectFiles({"README.TXT"}, 0, "the new pattern's files");
  script().Click(kDriveBoxX, kBoxY);
  Retype(1, "q");
  script().Check([] { EXPECT_TRUE(MessageShows("Drive Q: not ready. Make sure there is a", "disk in the drive.")); },
                 "the typed drive was tried");
  script().Key("\r").Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "");
}

TEST_F(FileOpenDialogTest, KeysThatEndEditingActAtOnce) {
  script().Extended(kScanAltP).Extended(kScanDown);
  ExpectFiles(kThemeFiles, 1, "Down ended the pattern's editing and moved the file list");
  script().Extended(kScanAltR).Extended(kScanAltS);
  EXPECT_EQ(Open("*.BIN", "THEMES"), "C:\\THEMES\\BETA.BIN");
}

TEST_F(FileOpenDialogTest, ArrowButtonsActivateTheirListAndPageIt) {
  std::vector<std::string> firstDirs{".."};
  for (const std::string& name : Numbered("D", 1, 14)) firstDirs.push_back(name);
  // Down between the pages shows a move of 15 rather than a jump to the end.
  script().Click(kDirArrowX, kDownArrowY);
  ExpectDirs(Numbered("D", 15, 20), 0, "a page on in the directory list");
  ExpectFiles(ManyFiles(1, 15), -1, "the file list dimmed").Extended(kScanDown);
  script().Click(kDirArrowX, kUpArrowY);
  ExpectDirs(firstDirs, 1, "a page back in the directory list");
  script().Click(kFileArrowX, kDownArrowY);
  ExpectFiles(ManyFiles(16, 30), 0, "a page on in the file list").Extended(kScanDown);
  script().Click(kFileArrowX, kUpArrowY);
  ExpectFiles(ManyFiles(1, 15), 1, "a page back").Extended(kScanAltS);
  EXPECT_EQ(Open("*.BIN", "MANY"), "C:\\MANY\\F02.BIN");
}

TEST_F(FileOpenDialogTest, DoubleClicksEnterADirectoryAndChooseAFile) {
  const int dirRowX = kDirListX + 40;
  script().Click(dirRowX, RowMiddleY(2));
  ExpectDirs(kThemeDirs, 2, "a click makes the directory list active");
  ExpectFiles(kThemeFiles, -1, "and dims the file list");
  script().Click(dirRowX, RowMiddleY(2));
  ExpectFiles({"OLD1.BIN", "OLD2.BIN"}, -1, "the second click entered OLD");
  script().Click(kFileListX + 40, RowMiddleY(1)).Click(kFileListX + 40, RowMiddleY(1));
  EXPECT_EQ(Open("*.BIN", "THEMES"), "C:\\THEMES\\OLD\\OLD2.BIN");
}

TEST_F(FileOpenDialogTest, AnEmptiedPatternListsAllFilesAndTakesTwelveCharacters) {
  EditPattern(5, "");
  ExpectFiles({"ALPHA.BIN", "BETA.BIN", "GAMMA.BIN", "LOCKED.BIN", "README.TXT"}, 0, "every plain file but CON");
  ExpectDirs(kThemeDirs, -1, "directories not refilled");
  script().Check([] { EXPECT_EQ(ReadBox(kPatternTextX), ""); }, "the box stays empty");
  EditPattern(0, "ABCDEFGHIJKLM");
  script().Check([] { EXPECT_EQ(ReadBox(kPatternTextX), "ABCDEFGHIJKL"); }, "a 13th character is not taken");
  ExpectFiles({}, -1, "nothing matches").Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "");
}

TEST_F(FileOpenDialogTest, AFailedSearchNamesTheSearchedDirectoryAndLeavesTheListEmpty) {
  EditPattern(5, "NOPE\\*.BIN");
  script().Check([] { EXPECT_TRUE(MessageShows("Path not found while trying to read", "C:\\THEMES\\")); },
                 "the message names the directory with its backslash");
  script().Key("\r");
  ExpectFiles({}, -1, "the file list empty");
  ExpectDirs(kThemeDirs, -1, "the directory list as it was").Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "");
}

TEST_F(FileOpenDialogTest, AListedDirectoryThatHasVanishedIsReportedWithTheShownOne) {
  script().Check([this] { std::filesystem::remove_all(run.root() / "THEMES" / "NEW"); }, "NEW goes");
  script().Key("\t").Extended(kScanDown).Key("\r");
  script().Check([] { EXPECT_TRUE(MessageShows("Path not found while trying to read", "C:\\THEMES")); },
                 "the message names the directory shown");
  script().Key("\r");
  ExpectDirs(kThemeDirs, 1, "the directory list as it was");
  ExpectFiles(kThemeFiles, -1, "the file list as it was");
  ExpectDriveBox("C").Extended(kScanShiftTab).Key("\r");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "C:\\THEMES\\ALPHA.BIN");
}

TEST_F(FileOpenDialogTest, AFailedDirectorySearchLeavesOnlyTheParentEntryOnScreen) {
  // A pattern that cannot be searched makes entering MANY stop at a
  // message, while MANY goes away behind it; then its directories cannot
  // be searched either.
  EditPattern(5, "NOPE\\*.BIN").Key("\r");
  script().Key("\t").Extended(kScanDown).Extended(kScanDown).Key("\r");
  script().Check([this] { std::filesystem::remove_all(run.root() / "MANY"); }, "MANY goes");
  script().Key("\r");
  script().Check([] { EXPECT_TRUE(MessageShows("Path not found while trying to read", "C:\\MANY\\")); },
                 "the message names the searched directory");
  script().Key("\r");
  ExpectDirs({".."}, 0, "only the parent, repainted over the root's list");
  ExpectFiles({}, -1, "no files").Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "C:\\"), "");
}

struct DriveCase {
  const char* name;
  const char* typed;
  bool notReady;      // the drive-not-ready message shows first
  const char* shown;  // the drive box afterwards
};

class FileOpenDriveBox : public FileOpenDialogTest, public WithCases<DriveCase> {};

TEST_P(FileOpenDriveBox, MovesToARootOrBackToThePreviousDrivesRoot) {
  const DriveCase& c = GetParam();
  std::size_t beepsAtMessage = 0;
  TypeDrive(c.typed);
  if (c.notReady) {
    const std::string line1 =
        std::string("Drive ") + static_cast<char>(c.typed[0] - 'a' + 'A') + ": not ready. Make sure there is a";
    script()
        .Check(
            [&, line1] {
              EXPECT_TRUE(MessageShows(line1, "disk in the drive."));
              beepsAtMessage = run.backend().beeps().size();
            },
            "the message with the capital letter")
        .Key("\r");
  }
  ExpectFiles({"ROOT.BIN"}, 0, "the root's files");
  ExpectDirs(kRootDirs, -1, "the root's directories, no parent");
  ExpectDriveBox(c.shown).Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "THEMES"), "");
  EXPECT_EQ(beepsAtMessage, c.notReady ? 1u : 0u);
  EXPECT_EQ(run.backend().beeps().size(), c.notReady ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(FileOpen, FileOpenDriveBox,
                         ::testing::Values(DriveCase{"NoSuchDrive", "x", true, "C"},
                                           DriveCase{"FloppyWithoutADisk", "a", true, "C"},
                                           DriveCase{"NotALetter", "1", false, "C"},
                                           DriveCase{"TheDriveItselfAsTyped", "c", false, "c"}),
                         CaseName());

// The previous drive's letter is kept for the life of the program, so only
// a fresh process shows the dialog's first use; the run happens there and
// reports by its exit code. Resetting the empty box to the empty letter
// fails again and again: the resets must stop instead of recursing on.
// (Node, which runs the suite built with emscripten, has no fresh process.)
#if GTEST_HAS_DEATH_TEST
TEST_F(FileOpenDialogTest, WithNoDriveKnownYetARefusedLetterStopsResettingTheBox) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  script().Key("\r");        // the start directory's read error
  TypeDrive("x").Key("\r");  // the drive-not-ready message
  ExpectDriveBox("").Key("\x1B");
  EXPECT_EXIT(
      {
        const ShortString result = Open("*.BIN", "NOWHERE");
        std::exit(result.empty() && !HasFailure() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(FileOpenDialogTest, TheProgramsIconsShowInThePreviewAndNothingElseDoes) {
  const auto frameOnly = [] {
    EXPECT_TRUE(AreaIs(kIconX, kIconY, kIconX + 31, kIconY + 31, activeTheme.Byte(kWindowColour)));
  };
  script().Check(frameOnly, "THEMES: no icon").Key("\t").Key("\r");  // ".." to the root
  script().Extended(kScanDown).Key("\r");                            // ICONS comes second there
  ExpectFiles({"LOGO.BIN", "MSGERROR.BIN", "MSGINFO.BIN", "MSGQUEST.BIN", "MSGWARN.BIN", "NOTES.TXT", "PAINT.BIN",
               "THEMES.BIN"},
              -1, "every file of ICONS");
  script().Check([] { EXPECT_TRUE(IconDrawnAt("LOGO", kIconX, kIconY)); }, "the first icon");
  script().Key("\t").Extended(kScanDown).Extended(kScanUp);
  script().Check([] { EXPECT_TRUE(IconDrawnAt("LOGO", kIconX, kIconY)); }, "back on the first icon");
  script().Extended(kScanDown);
  script().Check([] { EXPECT_TRUE(IconDrawnAt("MSGERROR", kIconX, kIconY)); }, "the next icon");
  script().Extended(kScanEnd).Extended(kScanUp).Extended(kScanUp);
  script().Check(frameOnly, "NOTES.TXT: no icon").Key("\x1B");
  EXPECT_EQ(Open("*.*", "THEMES"), "");
}

TEST_F(FileOpenDialogTest, CancelPutsBackTheDirectoryAndTheScreenAfterBrowsing) {
  run.SetWorkingDir(run.root() / "MANY");
  script().Key("\t").Extended(kScanDown).Extended(kScanDown).Key("\r");
  ExpectFiles({"OLD1.BIN", "OLD2.BIN"}, -1, "inside OLD");
  TypeDrive("q").Key("\r");
  ExpectDirs({"ICONS", "MANY", "THEMES"}, 0, "back at the root").Extended(kScanAltC);
  EXPECT_EQ(Open("*.BIN", "C:\\THEMES"), "");
  EXPECT_EQ(dirAfter, "C:\\MANY");
  EXPECT_TRUE(screenRestored);
}

// A pattern may name a directory below the one shown: its files are
// listed, and the one chosen comes back from that directory, even where a
// file of the same name lies beside the pattern.
TEST_F(FileOpenDialogTest, APatternWithADirectoryChoosesFromThatDirectory) {
  run.WriteFile("THEMES/OLD2.BIN", {9});
  ExpectFiles({"OLD1.BIN", "OLD2.BIN"}, 0, "the files of OLD").Extended(kScanDown).Key("\r");
  EXPECT_EQ(Open("OLD\\*.BIN", "THEMES"), "C:\\THEMES\\OLD\\OLD2.BIN");
  script().Key("\r");
  EXPECT_EQ(Open("OLD\\OLD1.BIN", "THEMES"), "C:\\THEMES\\OLD\\OLD1.BIN");
}

// A start directory that is missing, or a file, is reported over the
// whole dialog, its children painted, not over its bare frame.
TEST_F(FileOpenDialogTest, AStartDirectoryThatCannotBeEnteredIsReportedOverThePaintedDialog) {
  run.WriteFile("AFILE", {1});
  for (const char* start : {"NOWHERE", "AFILE"}) {
    SCOPED_TRACE(start);
    script().Check(
        [start] {
          EXPECT_TRUE(MessageShows("Path not found while trying to read", start));
          const std::uint8_t ink = activeTheme.Byte(kWindowTextColour);
          EXPECT_TRUE(TextDrawnAt("Files", 101, 96, ink));
          EXPECT_TRUE(TextDrawnAt("Pattern", 100, 52, ink));
          EXPECT_TRUE(TextDrawnAt("Cancel", 470, 104, ink));
        },
        "the message over the dialog");
    script().Key("\r").Key("\x1B");
    EXPECT_EQ(Open("*.BIN", start), "");
  }
}

TEST_F(FileOpenDialogTest, AStartDirectoryThatCannotBeEnteredLeavesTheListsEmpty) {
  script().Check([] { EXPECT_TRUE(MessageShows("Path not found while trying to read", "NOWHERE")); }, "the message");
  script().Key("\r");
  ExpectFiles({}, -1, "no files");
  ExpectDirs({}, -1, "no directories").Key("\r");  // Select on an empty list does nothing
  script().Key("\x1B");
  EXPECT_EQ(Open("*.BIN", "NOWHERE"), "");
  EXPECT_EQ(dirAfter, "C:\\");
  EXPECT_TRUE(screenRestored);
}

}  // namespace
}  // namespace tarvo::test
