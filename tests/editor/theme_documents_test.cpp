// Theme documents in the running editor: New, Open, Save and Save as end
// to end through the real file dialog, input box and message boxes, the
// questions before unsaved changes are lost or a file is overwritten, every
// message, and saves that fail without losing anything.
#include "editor/theme_documents.h"
#include "tarvo/core/screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "editor/theme_preview.h"
#include "support/named_case.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/input.h"
#include "tarvo/platform/dos/host_file.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using editor::state;
using editor::views;

// Queues keys, clicks and checks on an EditorRun's script, then lets RunEditor play them against
// files under the run's own root. Checks inside the script read the editor's shared state and
// views while it is up; assertions after RunEditor look at what is left on disk. Files a test
// needs are therefore written before RunEditor, and each script has to end by leaving the editor,
// through Quit where a change may be unsaved. Names, unsuitable files and failing saves are tables
// of cases that share one script each.
const std::string kNotAThemeFile =
    "The selected file is not a valid theme file. Please\rselect a .BIN file from the THEMES directory.";
// The answer to a .BIN file in THEMES of the wrong size: 67 and 69 bytes both end here.
const std::string kCannotOpen = "The selected theme file could not be opened.\rPlease check the file and try again.";
// Also the answer to a space in the name, which the text itself does not mention.
const std::string kInvalidName =
    "The filename you specified was too long or invalid.\rDo not type a path or extension, only a filename\r"
    "with a maximum length of 8 characters.";
// Asked only when the name belongs to another existing file. Saving under the open theme's own
// name skips it.
const std::string kOverwriteQuestion = "The specified file already exists. Do you want\rto overwrite it?";
// One text for every failure tried here, whether writing, closing or renaming fails or a write
// permission is missing.
const std::string kCannotSave =
    "The theme file could not be saved. Verify free disk\rspace and that the directory isn't write-protected.";

// Its desktop word is 2, the swatch marked after it is opened, so clicks on swatches 4, 5 and 6
// are real changes.
const ThemeFile kBlue{DistinctColours(), "Blue", "Ann"};

// Turns the encoded theme into a vector that compares directly with what ReadTheme returns. The
// first save test spells its bytes out by hand instead, so the layout is not checked against the
// encoder alone.
std::vector<std::uint8_t> Bytes(const ThemeFile& theme) {
  const auto bytes = EncodeThemeFile(theme);
  return {bytes.begin(), bytes.end()};
}

// Opens the first theme file the dialog lists (in name order).
Script& OpenFirstTheme(Script& script) {
  // The theme must be unmodified here. Otherwise Alt+O brings up the question about unsaved
  // changes first, and the check for the file dialog fails.
  script.Extended(kScanAltO).Check([] { EXPECT_TRUE(FileDialogShown()); }, "the file dialog");
  return script.Key("\r");
}

Script& Quit(Script& script) { return script.Extended(kScanAltX).Extended(kScanAltI); }

// Only the space character is trimmed, and only at the end, so leading spaces and a trailing tab
// are kept.
TEST(TrimRight, DropsTrailingSpacesOnly) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  // The four spaces make sure that trimming stops at the start of the text and leaves an empty
  // string.
  for (const Case& c : {Case{"Blue   ", "Blue"}, Case{"  Blue ", "  Blue"}, Case{"", ""}, Case{"    ", ""},
                        Case{"Tab\t", "Tab\t"}, Case{"Two words", "Two words"}}) {
    // The quotes make trailing spaces visible in a failure message.
    EXPECT_EQ(editor::TrimRight(c.text), c.trimmed) << '"' << c.text << '"';
  }
}

TEST(EditorSave, AnUntitledThemeAsksForANameAndIsWrittenByteForByte) {
  EditorRun run;
  Script& script = run.script();
  // Alt+M leads to the name box and Alt+U to the author box; Blue and Ann turn up in those two
  // places in the expected bytes.
  script.Extended(kScanAltM).Type("Blue").Key("\r").Extended(kScanAltU).Type("Ann").Key("\r");
  ClickAt(script, SwatchCentre(12));  // Desktop: light red
  ClickAt(script, kSaveButton);
  script.Check([] { EXPECT_TRUE(NamePromptShown()); }, "Save asks for a name");
  AnswerNamePrompt(script, "mytheme");
  script.Check(
      [] {
        // The typed mytheme is put in upper case and gets directory and extension added before it
        // becomes the file name.
        EXPECT_EQ(state.fileName, "C:\\THEMES\\MYTHEME.BIN");
        EXPECT_FALSE(state.modified);
        // Saving changes nothing that is shown.
        EXPECT_EQ(views.nameBox->text, "Blue");
        EXPECT_EQ(views.objectButton->caption, "Desktop");
        EXPECT_EQ(views.preview->text->caption, "Blue\rAnn");
      },
      "saved");
  Quit(script);
  // Nothing queued above has happened until this call plays the script, so the directory can only
  // be examined after it.
  run.RunEditor();
  // clang-format off
  const std::vector<std::uint8_t> expected = {
      12, 0, 0, 0, 3, 0, 3, 0, 15, 0, 0, 0, 0, 0, 1, 0, 15, 0, 7, 0, 8, 0, 1, 0, 15, 0,  // colours
      4, 'B', 'l', 'u', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,               // name
      3, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};                // author
  // clang-format on
  EXPECT_EQ(run.ReadTheme("MYTHEME.BIN"), expected);
  // Comparing the whole listing also catches a temporary file left behind.
  EXPECT_EQ(run.ThemesDirectory(), (std::set<std::string>{"MYTHEME.BIN"}));
}

// Takes one theme through three saves and recolours it before the first and the last, so the files
// show afterwards which save wrote which of them.
TEST(EditorSave, ATitledThemeSavesWithoutAskingButSaveAsAlwaysAsks) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", kBlue);
  Script& script = run.script();
  OpenFirstTheme(script);
  // Opening leaves modified false, so without a change the check after Alt+S would prove nothing.
  ClickAt(script, SwatchCentre(5));
  script.Extended(kScanAltS).Check(
      [] {
        EXPECT_FALSE(NamePromptShown());
        EXPECT_FALSE(state.modified);
        EXPECT_EQ(state.fileName, "C:\\THEMES\\BLUE.BIN");
      },
      "saved without a question");
  // Save as under the same name: no question about overwriting.
  script.Extended(kScanAltV).Check([] { EXPECT_TRUE(NamePromptShown()); }, "Save as asks");
  AnswerNamePrompt(script, "Blue");
  script.Check(
      [] {
        EXPECT_FALSE(DialogShows(kOverwriteQuestion));
        EXPECT_EQ(state.fileName, "C:\\THEMES\\BLUE.BIN");
      },
      "the same file, no question");
  // Save as under a new name: the theme now belongs to the new file.
  ClickAt(script, SwatchCentre(6));
  script.Extended(kScanAltV);
  AnswerNamePrompt(script, "COPY");
  script.Check(
      [] {
        EXPECT_EQ(state.fileName, "C:\\THEMES\\COPY.BIN");
        EXPECT_FALSE(state.modified);
      },
      "saved as COPY");
  Quit(script);
  run.RunEditor();
  // BLUE.BIN was last written with desktop colour 5. Colour 6 came later and was saved as COPY, so
  // BLUE.BIN must still hold 5.
  ThemeFile blue = kBlue;
  blue.colours[kDesktopColour] = 5;
  EXPECT_EQ(run.ReadTheme("BLUE.BIN"), Bytes(blue));
  blue.colours[kDesktopColour] = 6;
  EXPECT_EQ(run.ReadTheme("COPY.BIN"), Bytes(blue));
}

// Two starts share one EditorRun and with it the files: the first saves SUNNY.BIN, the second
// finds it through the configuration written in between.
TEST(EditorSave, TheNextStartPaintsWithTheSavedThemeWhenTheConfigurationNamesIt) {
  EditorRun run;
  Script& first = run.script();
  ClickAt(first, SwatchCentre(12));
  ClickAt(first, kObjectButton);
  ClickAt(first, PickerButtonCentre(2));  // Window
  ClickAt(first, SwatchCentre(14));
  first.Extended(kScanAltV);
  AnswerNamePrompt(first, "sunny");
  // The theme has just been saved, so Alt+X ends the run without a question.
  first.Extended(kScanAltX);
  run.RunEditor();

  // Sound off, theme SUNNY.
  run.WriteFile("CONFIG/SYSTEM.BIN", {0, 5, 'S', 'U', 'N', 'N', 'Y', 0, 0, 0});
  // Exactly the two words edited in the first run differ from the default, so a start that ignored
  // the configuration would fail the comparison.
  ThemeColors expected = kDefaultTheme;
  expected[kDesktopColour] = 12;
  expected[kWindowColour] = 14;
  run.script().Check(
      [&] {
        // activeTheme is what the program paints with, workingColours what is being edited. A
        // start takes both from the configured theme, while opening a theme leaves activeTheme
        // alone.
        EXPECT_EQ(activeTheme, expected);
        EXPECT_EQ(state.workingColours, expected);
        // The editor's own window is painted in it: its background is yellow.
        EXPECT_EQ(Screen().Pixel(430, 340), kYellow);
      },
      "the next start");
  run.script().Extended(kScanAltX);
  run.RunEditor();
}

struct NameCase {
  const char* name;
  std::string typed;
  const char* savedAs;  // nullptr: refused with the file name message
};

class EditorSaveName : public CaseTest<NameCase> {};

TEST_P(EditorSaveName, IsUpperCasedAndCheckedAsAnEightThreeName) {
  const NameCase& c = GetParam();
  EditorRun run;
  Script& script = run.script();
  // The change lets modified tell the outcomes apart, as it goes back to false only when the theme
  // was saved.
  ClickAt(script, SwatchCentre(1));
  script.Extended(kScanAltV);
  AnswerNamePrompt(script, c.typed);
  // A refused name needs one step more, the Enter that closes the message, before the script can
  // go on.
  if (c.savedAs == nullptr) {
    script.Check([] { EXPECT_TRUE(DialogShows(kInvalidName)); }, "the file name message").Key("\r");
  }
  script.Check(
      [&] {
        EXPECT_EQ(state.modified, c.savedAs == nullptr);
        // An untitled theme has an empty file name, and a refused name must leave it so.
        EXPECT_EQ(state.fileName, c.savedAs == nullptr ? "" : "C:\\THEMES\\" + std::string(c.savedAs));
      },
      "after the save");
  Quit(script);
  run.RunEditor();
  // The complete listing is expected, so a file under any other spelling in THEMES fails as well.
  const std::set<std::string> expected =
      c.savedAs == nullptr ? std::set<std::string>{} : std::set<std::string>{c.savedAs};
  EXPECT_EQ(run.ThemesDirectory(), expected);
}

// ABCDEFGH with 8 letters passes and ABCDEFGHI with 9 does not, which fixes the limit. The other
// refused names are shorter than that, MY.BIN with 6 characters and MY NAME with 7, so it is not
// their length that refuses them.
INSTANTIATE_TEST_SUITE_P(Names, EditorSaveName,
                         ::testing::Values(NameCase{"LowerCase", "mytheme", "MYTHEME.BIN"},
                                           NameCase{"EightLetters", "ABCDEFGH", "ABCDEFGH.BIN"},
                                           NameCase{"NineLetters", "ABCDEFGHI", nullptr},
                                           NameCase{"OwnExtension", "MY.BIN", nullptr},
                                           NameCase{"ASpace", "MY NAME", nullptr},
                                           NameCase{"APath", "..\\EVIL", nullptr},
                                           NameCase{"ADrive", "C:EVIL", nullptr}),
                         CaseName());

// An empty name counts as a cancel and not as an invalid name, so no Enter is needed to close a
// message.
TEST(EditorSave, AnEmptyOrCancelledNameSavesNothingAndSaysNothing) {
  EditorRun run;
  Script& script = run.script();
  ClickAt(script, SwatchCentre(1));
  script.Extended(kScanAltV).Key("\r");  // OK on the empty box
  // Escape is the second way out of the prompt. One check covers both, since neither may change
  // anything.
  script.Extended(kScanAltV).Key("\x1B");
  script.Check(
      [] {
        EXPECT_TRUE(state.modified);
        EXPECT_EQ(state.fileName, "");
      },
      "nothing saved");
  Quit(script);
  run.RunEditor();
  EXPECT_TRUE(run.ThemesDirectory().empty());
}

// Answers the same question both ways, first calling the save off, then going through with it.
TEST(EditorSave, SaveAsOntoAnotherFileAsksBeforeOverwriting) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", kBlue);
  // Sorts after BLUE.BIN, so OpenFirstTheme still opens BLUE.BIN.
  run.WriteTheme("OTHER.BIN", {kDefaultTheme, "Other", ""});
  Script& script = run.script();
  OpenFirstTheme(script);
  ClickAt(script, SwatchCentre(5));
  script.Extended(kScanAltV);
  AnswerNamePrompt(script, "other");
  // Escape here drops the whole save: the theme stays modified and keeps belonging to BLUE.BIN.
  script.Check([] { EXPECT_TRUE(DialogShows(kOverwriteQuestion)); }, "the question").Key("\x1B");
  script.Check(
      [] {
        EXPECT_TRUE(state.modified);
        EXPECT_EQ(state.fileName, "C:\\THEMES\\BLUE.BIN");
      },
      "cancelled");
  script.Extended(kScanAltV);
  AnswerNamePrompt(script, "other");
  // Alt+W gives the overwrite answer, and only then does the theme move to OTHER.BIN.
  script.Extended(kScanAltW).Check(
      [] {
        EXPECT_FALSE(state.modified);
        EXPECT_EQ(state.fileName, "C:\\THEMES\\OTHER.BIN");
      },
      "overwritten");
  Quit(script);
  run.RunEditor();
  // OTHER.BIN receives the complete edited theme, its name Blue and author Ann included, while
  // BLUE.BIN keeps what it held before the run.
  ThemeFile saved = kBlue;
  saved.colours[kDesktopColour] = 5;
  EXPECT_EQ(run.ReadTheme("OTHER.BIN"), Bytes(saved));
  EXPECT_EQ(run.ReadTheme("BLUE.BIN"), Bytes(kBlue));
}

TEST(EditorOpen, TakesEverythingFromTheFile) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", {DistinctColours(), "Blue   ", "Ann "});
  Script& script = run.script();
  ClickAt(script, kObjectButton);
  // Moves the selection away from Desktop, so that objectIndex 0 further down proves that opening
  // put it back.
  ClickAt(script, PickerButtonCentre(6));  // Button, before opening
  OpenFirstTheme(script);
  script.Check(
      [] {
        EXPECT_EQ(state.workingColours, DistinctColours());
        EXPECT_EQ(state.fileName, "C:\\THEMES\\BLUE.BIN");
        EXPECT_FALSE(state.modified);
        // The boxes show the names without their trailing spaces, which is why the file was
        // written with some.
        EXPECT_EQ(views.nameBox->text, "Blue");
        EXPECT_EQ(views.authorBox->text, "Ann");
        EXPECT_EQ(state.objectIndex, 0);
        EXPECT_EQ(views.objectButton->caption, "Desktop");
        // The marked swatch belongs to the selected object, so this is the desktop word of the
        // opened file.
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{2});
        EXPECT_EQ(views.preview->editedColours, DistinctColours());
        // The preview gets the names as the file holds them.
        EXPECT_EQ(views.preview->text->caption, "Blue   \rAnn ");
        // Only the preview takes on the opened colours; the program itself goes on painting in its
        // own theme.
        EXPECT_EQ(activeTheme, kDefaultTheme);
      },
      "opened");
  script.Extended(kScanAltX);
  run.RunEditor();
}

TEST(EditorOpen, ColourWordsOutsideTheRangeWrapOnlyForTheDesktop) {
  struct Case {
    std::uint16_t desktop;
    int shown;
  };
  // This is no modulo, which would turn 300 into 12. The results fit a signed 16-bit reading:
  // anything above 15 becomes 0, so 300 and 16 give 0, and anything negative becomes 15, so
  // 0xFFFF, which is -1, and 0x8000, which is -32768, give 15.
  for (const Case c : {Case{300, 0}, Case{16, 0}, Case{0xFFFF, 15}, Case{0x8000, 15}}) {
    // Every case has an editor run of its own, and the trace tells which desktop word a failure
    // belongs to.
    SCOPED_TRACE(c.desktop);
    EditorRun run;
    ThemeColors colours = kDefaultTheme;
    colours[kDesktopColour] = c.desktop;
    // Out of range as well, but not the desktop, so it has to come through unchanged.
    colours[kButtonColour] = 99;
    run.WriteTheme("ODD.BIN", {colours, "", ""});
    Script& script = run.script();
    OpenFirstTheme(script);
    script.Check(
        [&] {
          EXPECT_EQ(state.workingColours[kDesktopColour], c.shown);
          EXPECT_EQ(state.workingColours[kButtonColour], 99);
          EXPECT_EQ(MarkedSwatches(), std::vector<int>{c.shown});
          // Bringing the desktop word into range does not count as an edit, so Alt+X can leave
          // without a question.
          EXPECT_FALSE(state.modified);
        },
        "opened");
    script.Extended(kScanAltX);
    run.RunEditor();
  }
}

// The content is not judged: even 0xFF in every byte opens as a theme.
TEST(EditorOpen, AnyContentOfSixtyEightBytesOpensAndReadOnlyFilesToo) {
  EditorRun run;
  // 68 bytes are 13 colour words of 2 bytes and two names of one length byte and 20 characters: 26
  // + 21 + 21. Here both length bytes claim 255.
  run.WriteFile("THEMES/JUNK.BIN", std::vector<std::uint8_t>(68, 0xFF));
  // Opening only needs to read the file, so taking the owner's write bit away must make no
  // difference.
  fs::permissions(run.root() / "THEMES/JUNK.BIN", fs::perms::owner_write, fs::perm_options::remove);
  Script& script = run.script();
  OpenFirstTheme(script);
  script.Check(
      [] {
        EXPECT_EQ(state.fileName, "C:\\THEMES\\JUNK.BIN");
        EXPECT_EQ(state.workingColours[kButtonColour], 0xFFFF);
        // Each name holds 20 characters at most, whatever its length byte says.
        EXPECT_EQ(views.nameBox->text, std::string(20, '\xFF'));
      },
      "opened");
  script.Extended(kScanAltX);
  run.RunEditor();
}

// Opening something that is no theme file ends in a message and leaves the
// edited theme as it was.
struct BadOpenCase {
  const char* name;
  // A host path below the run's root, so ROOT.BIN lies beside the THEMES directory and not in it.
  const char* hostFile;
  // All cases are filled with the same byte value, so size, place and extension are what sets them
  // apart.
  std::size_t size;
  std::vector<KeyString> inDialog;  // from the dialog opening to the choice
  const std::string* message;
};

class EditorBadOpen : public CaseTest<BadOpenCase> {};

const KeyString kTab = "\t";

// Discard is chosen before the file is, yet the change survives: it only lets the dialog open, and
// the edited theme is replaced only when a file really loads.
TEST_P(EditorBadOpen, SaysWhyAndKeepsTheTheme) {
  const BadOpenCase& c = GetParam();
  EditorRun run;
  run.WriteFile(c.hostFile, std::vector<std::uint8_t>(c.size, 1));
  Script& script = run.script();
  ClickAt(script, SwatchCentre(4));
  script.Extended(kScanAltO).Extended(kScanAltI);  // discard the change
  // A plain character and an ExtendedKey are each one entry, so a list can mix typing with Alt
  // keys.
  for (const KeyString& key : c.inDialog) script.Key(key);
  script.Check([&] { EXPECT_TRUE(DialogShows(*c.message)); }, "the message").Key("\r");
  script.Check(
      [] {
        EXPECT_TRUE(state.modified);
        EXPECT_EQ(state.fileName, "");
        EXPECT_EQ(state.workingColours[kDesktopColour], 4);
      },
      "the theme as it was");
  Quit(script);
  run.RunEditor();
}

// In the dialog: Enter takes the first file; Tab, Enter on ".." and Tab
// again take the first file of the drive's root; the pattern box lists
// other files.
INSTANTIATE_TEST_SUITE_P(
    Files, EditorBadOpen,
    ::testing::Values(BadOpenCase{"SixtySevenBytes", "THEMES/SHORT.BIN", 67, {"\r"}, &kCannotOpen},
                      BadOpenCase{"SixtyNineBytes", "THEMES/LONG.BIN", 69, {"\r"}, &kCannotOpen},
                      BadOpenCase{
                          "OutsideTheThemesDirectory", "ROOT.BIN", 68, {kTab, "\r", kTab, "\r"}, &kNotAThemeFile},
                      BadOpenCase{"AnotherExtension",
                                  "THEMES/NOTES.TXT",
                                  68,
                                  {ExtendedKey(kScanAltP), "\b", "\b", "\b", "T", "X", "T", "\r", "\r"},
                                  &kNotAThemeFile}),
    CaseName());

TEST(EditorOpen, DiscardThenCancellingTheDialogKeepsTheChangedTheme) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", kBlue);
  Script& script = run.script();
  ClickAt(script, SwatchCentre(4));
  // Escape at this question means discard and does not call the command off, so the file dialog
  // comes next. The second Escape closes that dialog, and the change is still there because
  // nothing was loaded.
  script.Extended(kScanAltO)
      .Check([] { EXPECT_TRUE(DialogShows(kUnsavedChangesQuestion)); }, "the question")
      .Key("\x1B")
      .Check([] { EXPECT_TRUE(FileDialogShown()); }, "the dialog")
      .Key("\x1B")
      .Check(
          [] {
            EXPECT_TRUE(state.modified);
            EXPECT_EQ(state.fileName, "");
            EXPECT_EQ(state.workingColours[kDesktopColour], 4);
          },
          "kept");
  Quit(script);
  run.RunEditor();
}

// The theme is untitled, so Save at the question leads to the name prompt. Cancelling there leaves
// it unsaved, and going on with New or Open would lose it.
TEST(EditorDocuments, SaveAtTheQuestionThenCancellingTheNameCallsOffNewAndOpen) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", kBlue);
  Script& script = run.script();
  ClickAt(script, SwatchCentre(4));
  // Both commands can run in the same editor because the first round leaves the theme modified, so
  // the second meets the question again.
  for (const ScanCode command : {kScanAltN, kScanAltO}) {
    script.Extended(command).Key("\r").Check([] { EXPECT_TRUE(NamePromptShown()); }, "the prompt").Key("\x1B");
    // Looks one turn later, to give a command that went on regardless the time to show its dialog.
    NextTurn(script).Check(
        [] {
          EXPECT_FALSE(FileDialogShown());
          EXPECT_TRUE(state.modified);
          EXPECT_EQ(state.workingColours[kDesktopColour], 4);
        },
        "called off");
  }
  Quit(script);
  run.RunEditor();
}

// Starts from an opened, recoloured theme with Button selected, so the values checked afterwards
// differ from those that were there before.
TEST(EditorNew, StartsAFreshUntitledThemeInTheActiveColours) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", kBlue);
  Script& script = run.script();
  OpenFirstTheme(script);
  ClickAt(script, kObjectButton);
  ClickAt(script, PickerButtonCentre(6));
  ClickAt(script, SwatchCentre(13));
  script.Extended(kScanAltN).Check([] { EXPECT_TRUE(DialogShows(kUnsavedChangesQuestion)); }, "question");
  script.Extended(kScanAltI).Check(
      [] {
        // Opening BLUE.BIN did not touch the active theme, so the active colours are still the
        // default ones.
        EXPECT_EQ(state.workingColours, kDefaultTheme);
        EXPECT_EQ(state.fileName, "");
        EXPECT_FALSE(state.modified);
        EXPECT_EQ(views.nameBox->text, "New Theme");
        EXPECT_EQ(views.authorBox->text, "");
        EXPECT_EQ(views.objectButton->caption, "Desktop");
        EXPECT_EQ(state.objectIndex, 0);
        EXPECT_EQ(MarkedSwatches(), std::vector<int>{9});
        // The name box says New Theme, but the preview shows its default text and not that name.
        EXPECT_EQ(views.preview->text->caption, "This is a preview of\rthe theme.");
        EXPECT_EQ(views.preview->editedColours, kDefaultTheme);
      },
      "new");
  // A new theme has no file yet: Save asks for a name.
  script.Extended(kScanAltS).Check([] { EXPECT_TRUE(NamePromptShown()); }, "asks").Key("\x1B");
  script.Extended(kScanAltX);
  run.RunEditor();
  // The discarded colour must not have reached the file the theme came from.
  EXPECT_EQ(run.ReadTheme("BLUE.BIN"), Bytes(kBlue));
}

// A save that fails anywhere: the message, the old file byte for byte, no
// temporary file, and the theme still modified under its file name.
struct FailureCase {
  const char* name;
  std::function<void(const EditorRun&)> arrange;  // just before the save
};

class EditorSaveFailure : public CaseTest<FailureCase> {
 protected:
  // Faults are set through free functions and not on a run, so one still pending could hit the
  // next test.
  void TearDown() override { ClearHostFaults(); }
};

TEST_P(EditorSaveFailure, LosesNothing) {
  EditorRun run;
  run.WriteTheme("BLUE.BIN", kBlue);
  // Read before the run, as this is the content that has to survive.
  const std::vector<std::uint8_t> before = run.ReadTheme("BLUE.BIN");
  Script& script = run.script();
  OpenFirstTheme(script);
  ClickAt(script, SwatchCentre(4));
  // Happens inside the script, once the theme is open and recoloured, so that the failure meets
  // the save and not the setup or the opening.
  script.Check([&] { GetParam().arrange(run); }, "arrange the failure");
  script.Extended(kScanAltS).Check([] { EXPECT_TRUE(DialogShows(kCannotSave)); }, "the message").Key("\r");
  script.Check(
      [] {
        EXPECT_TRUE(state.modified);
        EXPECT_EQ(state.fileName, "C:\\THEMES\\BLUE.BIN");
        EXPECT_EQ(state.workingColours[kDesktopColour], 4);
      },
      "still modified");
  Quit(script);
  run.RunEditor();
  // Works for the read-only cases too, as only write bits were taken away.
  EXPECT_EQ(run.ReadTheme("BLUE.BIN"), before);
  EXPECT_EQ(run.ThemesDirectory(), (std::set<std::string>{"BLUE.BIN"}));
}

// Makes an arrange step that holds the fault and error code by value, because it is called long
// after the list of cases was built. The run it is given is not needed.
auto Fault(HostFault where, int error) {
  return [where, error](const EditorRun&) { InjectHostFault(where, error); };
}

// Leaves the other permission bits as they are. On a directory the write bit governs creating and
// renaming the entries inside.
void RemoveWriteBit(const fs::path& path) { fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove); }

// Closing has cases of its own because an error may surface only there, after writes that seemed
// to succeed. So does the read-only file: POSIX lets a rename replace it as long as its directory
// is writable.
INSTANTIATE_TEST_SUITE_P(
    Failures, EditorSaveFailure,
    ::testing::Values(
        FailureCase{"DiskFullOnWrite", Fault(HostFault::kWrite, ENOSPC)},
        FailureCase{"IoErrorOnWrite", Fault(HostFault::kWrite, EIO)},
        FailureCase{"DiskFullOnClose", Fault(HostFault::kClose, ENOSPC)},
        FailureCase{"IoErrorOnClose", Fault(HostFault::kClose, EIO)},
        FailureCase{"IoErrorOnRename", Fault(HostFault::kRename, EIO)},
        FailureCase{"ReadOnlyFile", [](const EditorRun& run) { RemoveWriteBit(run.root() / "THEMES/BLUE.BIN"); }},
        FailureCase{"ReadOnlyDirectory", [](const EditorRun& run) { RemoveWriteBit(run.root() / "THEMES"); }}),
    CaseName());

// Unlike the cases above there is no old file to fall back on, so the directory must end up empty.
TEST(EditorSave, AFailedSaveUnderANewNameLeavesNoFileAndNoName) {
  EditorRun run;
  Script& script = run.script();
  ClickAt(script, SwatchCentre(4));
  // Set while the prompt is up, ahead of the write that follows the answer.
  script.Extended(kScanAltV).Check([] { InjectHostFault(HostFault::kWrite, ENOSPC); }, "disk full");
  AnswerNamePrompt(script, "NEW");
  script.Check([] { EXPECT_TRUE(DialogShows(kCannotSave)); }, "the message").Key("\r");
  script.Check(
      [] {
        EXPECT_TRUE(state.modified);
        // The new name is taken over only once the save has succeeded.
        EXPECT_EQ(state.fileName, "");
      },
      "untitled still");
  Quit(script);
  run.RunEditor();
  // No fixture clears the fault for this test, so it does so itself.
  ClearHostFaults();
  EXPECT_TRUE(run.ThemesDirectory().empty());
}

}  // namespace
}  // namespace tarvo::test
