// The theme tool, run as a user runs it: its commands' output, files and
// exit codes, over the sample themes the build makes and over files made
// here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "editor/main_window.h"
#include "support/golden.h"
#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/named_case.h"
#include "support/png_fixtures.h"
#include "support/test_data.h"
#include "support/tool_run.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/files/whole_file.h"
#include "tarvo/platform/images/png_io.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Each name stands for a built file in THEMES and for a source text, so a sample listed here needs
// both.
constexpr const char* kSamples[] = {"CONTRAST", "DEFAULT", "NIGHT", "OCEAN", "ROSE", "SUNNY"};

// Makes a theme from its colours, with a stock name and author for tests that do not care about
// them.
ThemeFile Sample(const ThemeColors& colours, std::string name = "Sample", std::string author = "Tester") {
  return ThemeFile{colours, std::move(name), std::move(author)};
}

class TarvoThemeTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return dir_.path() / name; }
  void Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    // Lets a test name a file in a directory that is not there yet, such as
    // drive/CONFIG/SYSTEM.BIN, without making the directory first.
    fs::create_directories(File(name).parent_path());
    // The failed ASSERT returns from this helper and not from the test, which goes on but counts
    // as failed.
    ASSERT_TRUE(WriteWholeFile(File(name), bytes, error_)) << error_;
  }
  void Write(const std::string& name, std::string_view text) {
    Write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // Goes through the encoder, so the file is well formed. Tests that need a broken file hand their
  // own bytes to Write.
  void WriteTheme(const std::string& name, const ThemeFile& theme) { Write(name, EncodeThemeFile(theme)); }
  // Paths in the arguments that do not come from the test's directory stand in single quotes at
  // the callers, since the line is read by a shell.
  test::ToolRun Run(const std::string& arguments, const std::string& prelude = "") {
    return test::RunBuiltProgram("tarvo-theme", dir_.path(), arguments, prelude);
  }

  test::TempDir dir_;
  std::string error_;
};

// ---------------------------------------------------------------------------
// Text form

TEST_F(TarvoThemeTest, EverySampleAndAnEditorFileWithOddWordsRoundTripByteForByte) {
  // Palette numbers end at 15, so 16 is the first word beyond them, and 65535 is the largest a
  // colour can be. Such words must survive as numbers and not be reduced to the colour the screen
  // would show.
  ThemeColors odd = kDefaultTheme;
  odd[kDesktopColour] = 16;
  odd[kWindowTitleColour] = 65535;
  odd[kSelectionTextColour] = 300;
  // The name has a quote, a backslash, a control character and a character above 127, which need
  // escapes or conversion in the text. The author of 20 characters fills its field to the last
  // byte.
  WriteTheme("ODD.BIN", Sample(odd, "Quote \" and \\ \x01\xB0", std::string(20, 'x')));
  std::vector<fs::path> files = {File("ODD.BIN")};
  for (const std::string name : kSamples) files.push_back(test::RuntimeDir() / "THEMES" / (name + ".BIN"));
  for (const fs::path& file : files) {
    SCOPED_TRACE(file);
    ASSERT_EQ(Run("to-text '" + file.string() + "' back.txt").exitCode, 0);
    const test::ToolRun back = Run("from-text back.txt BACK.BIN");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    // Compares whole files, so the unused bytes of the name and author fields count as well as
    // their text.
    EXPECT_EQ(test::ExistingHostFileBytes(File("BACK.BIN")), test::ExistingHostFileBytes(file));
  }
}

TEST_F(TarvoThemeTest, TheTextFormNamesEveryElementInTheEditorsOrder) {
  ThemeColors colours = kDefaultTheme;
  colours[kSelectionTextColour] = 300;
  WriteTheme("A.BIN", Sample(colours, "Blue \"sky\"", "Me\\you\x7F"));
  const test::ToolRun run = Run("to-text A.BIN");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The output starts with a comment. Cutting at name: leaves the part whose order and spelling
  // are fixed.
  const std::string body = run.out.substr(run.out.find("name:"));
  EXPECT_EQ(body,
            "name: \"Blue \\\"sky\\\"\"\n"
            "author: \"Me\\\\you\\x7F\"\n"
            "Desktop: light blue\nDesktop text: black\nWindow: cyan\nWindow border: blue\nWindow title: white\n"
            "Window text: black\nButton: cyan\nTextbox: white\nTextbox text: black\n3D light: light grey\n"
            "3D Shadow: dark grey\nSelection: blue\nSelection text: 300\n");
}

TEST_F(TarvoThemeTest, TheBuiltSamplesAreTheirSourcesAndTheDefaultSampleHasTheBuiltInColours) {
  for (const std::string name : kSamples) {
    SCOPED_TRACE(name);
    const fs::path built = test::RuntimeDir() / "THEMES" / (name + ".BIN");
    // Converts the source again with the present tool and compares it with the built file, so
    // either a stale build or a changed conversion shows.
    ASSERT_EQ(Run("from-text '" + (test::ThemeSourceDir() / (name + ".txt")).string() + "' X.BIN").exitCode, 0);
    EXPECT_EQ(test::ExistingHostFileBytes(File("X.BIN")), test::ExistingHostFileBytes(built))
        << "the build is behind its source";
  }
  const std::vector<std::uint8_t> bytes = test::ExistingHostFileBytes(test::RuntimeDir() / "THEMES/DEFAULT.BIN");
  // DecodeColours gets a bare pointer and cannot see the length, so the size is asserted before
  // the bytes are read.
  ASSERT_EQ(bytes.size(), 68u);
  EXPECT_EQ(DecodeColours(bytes.data()), kDefaultTheme);
}

TEST_F(TarvoThemeTest, WhatTheTextCannotCarryIsRefusedNotDropped) {
  std::array<std::uint8_t, kThemeFileBytes> junkAfterName = EncodeThemeFile(Sample(kDefaultTheme, "Ab"));
  // 13 colour words take 26 bytes, then comes the name's length byte at 26 and its 2 characters at
  // 27 and 28. The unused part starts at 29, and 5 further is offset 34, which the message must
  // name.
  junkAfterName[26 + 1 + 2 + 5] = 'z';
  std::array<std::uint8_t, kThemeFileBytes> longAuthor = EncodeThemeFile(Sample(kDefaultTheme));
  // The author's length byte follows the name's field of 1 + 20 bytes: 26 + 21 = 47. The value 21
  // is one more than the field can hold.
  longAuthor[47] = 21;
  Write("JUNK.BIN", junkAfterName);
  Write("LONG.BIN", longAuthor);
  // An output that exists already shows that a refused conversion does not empty or replace it.
  Write("OUT.txt", "old");
  const test::ToolRun junk = Run("to-text JUNK.BIN OUT.txt");
  EXPECT_EQ(junk.exitCode, 1);
  EXPECT_EQ(junk.err,
            "tarvo-theme: JUNK.BIN: the name's field holds bytes other than 0 after its 2 characters (the first at "
            "offset 34), which the text form cannot carry\n");
  const test::ToolRun longer = Run("to-text LONG.BIN OUT.txt");
  EXPECT_EQ(longer.exitCode, 1);
  EXPECT_EQ(longer.err, "tarvo-theme: LONG.BIN: the author's length byte is 21, above the 20 its field holds\n");
  EXPECT_EQ(test::HostFileText(File("OUT.txt")), "old");
}

TEST_F(TarvoThemeTest, TextThatIsNoThemeIsReportedByLine) {
  ASSERT_EQ(Run("to-text '" + (test::RuntimeDir() / "THEMES/NIGHT.BIN").string() + "' good.txt").exitCode, 0);
  const std::string good = test::HostFileText(File("good.txt"));
  // Changes the first match in a valid text, so each case has a single mistake. If the sample no
  // longer has the wording, find gives npos and replace throws, so a case cannot quietly test an
  // unchanged text.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The comment takes the first five lines, so the name is on line 6.
  struct Case {
    const char* name;
    std::string text;
    // The beginning of the message is enough, since it is compared with starts_with; some cases
    // leave out the explanation that follows.
    std::string message;
  } cases[] = {
      {"unknown colour", replaced("Window: dark grey", "Window: grey"),
       "line 10: 'grey' is no colour: give a name (black, blue, ... white) or a number 0..65535"},
      {"number too big", replaced("Button: blue", "Button: 65536"), "line 14: '65536' is no colour"},
      {"unknown element", replaced("Window title:", "Title:"), "line 12: 'Title' is no element of a theme"},
      {"twice", good + "desktop: black\n", "line 21: 'desktop' was given already on line 8"},
      {"missing", replaced("3D Shadow: black\n", ""), "'3D Shadow' is missing"},
      {"no colon", replaced("Button: blue", "Button blue"), "line 14: expected 'element: colour'"},
      {"unquoted", replaced("name: \"Night\"", "name: Night"), "line 6: name: the text must stand in double quotes"},
      {"too long", replaced("\"Night\"", "\"" + std::string(21, 'n') + "\""),
       "line 6: name: the text has 21 characters, more than 20"},
      {"bad escape", replaced("\"Night\"", "\"Ni\\qht\""), "line 6: name: a backslash starts only"},
      {"short escape", replaced("\"Night\"", "\"Ni\\x4\""), "line 6: name: a backslash starts only"},
      {"no such character", replaced("\"Night\"", "\"Ni\xE2\x82\xACht\""),
       "line 6: name: '\xE2\x82\xAC' (U+20AC) is not in code page 437, the character set of the screen"},
      {"not UTF-8", replaced("\"Night\"", "\"Caf\xE9\""),
       "line 6: name: the text is not UTF-8 (byte 0xE9 at character 4)"},
      {"cut short", replaced("\"Night\"", "\"Ni\xC3\""), "line 6: name: the text is not UTF-8 (byte 0xC3 at"},
  };
  for (const Case& c : cases) {
    Write("bad.txt", c.text);
    const test::ToolRun run = Run("from-text bad.txt BAD.BIN");
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_TRUE(run.err.starts_with("tarvo-theme: bad.txt: " + c.message)) << c.name << ": " << run.err;
    // BAD.BIN is the target of all cases, so a file written by one of them would be found at once.
    EXPECT_FALSE(fs::exists(File("BAD.BIN"))) << c.name;
  }
  // Case, spaces, numbers and CRLF line ends are all fine.
  Write("loose.txt", replaced("Window: dark grey", "  WINDOW :  8  \r"));
  // The number 8 is dark grey, so the loosely written line means the same as the one it replaced
  // and the result must equal the built NIGHT file. The carriage return stands on that line alone,
  // so mixed line ends are covered too.
  ASSERT_EQ(Run("from-text loose.txt LOOSE.BIN").exitCode, 0);
  EXPECT_EQ(test::ExistingHostFileBytes(File("LOOSE.BIN")),
            test::ExistingHostFileBytes(test::RuntimeDir() / "THEMES/NIGHT.BIN"));
}

TEST_F(TarvoThemeTest, UnicodeTextIsStoredAsTheScreensCodePage437Characters) {
  ASSERT_EQ(Run("to-text '" + (test::RuntimeDir() / "THEMES/NIGHT.BIN").string() + "' good.txt").exitCode, 0);
  std::string text = test::HostFileText(File("good.txt"));
  // e acute, one half, light shade, a smiling face, the house of 127.
  text.replace(text.find("\"Night\""), 7, "\"Caf\xC3\xA9 \xC2\xBD \xE2\x96\x91 \xE2\x98\xBA \xE2\x8C\x82\"");
  Write("utf8.txt", text);
  const test::ToolRun run = Run("from-text utf8.txt U.BIN");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::uint8_t> bytes = test::ExistingHostFileBytes(File("U.BIN"));
  ASSERT_EQ(bytes.size(), 68u);
  // The text is 20 bytes in UTF-8 but 12 characters, and the length byte must count the
  // characters: 0x0C. The literal is split after it because C, a and f are hex digits and would be
  // read as part of the escape.
  EXPECT_EQ(std::string(bytes.begin() + kThemeNameOffset, bytes.begin() + kThemeNameOffset + 13),
            "\x0C"
            "Caf\x82 \xAB \xB0 \x01 \x7F");
}

// ---------------------------------------------------------------------------
// show

TEST_F(TarvoThemeTest, ShowListsTheElementsInTheEditorsOrderWithSwatchesOnlyWhenAsked) {
  ThemeColors colours = kDefaultTheme;
  // 300 is beyond the palette, and 300 % 16 = 12 is light red, the colour the screen is said to
  // paint.
  colours[kWindowTitleColour] = 300;
  WriteTheme("A.BIN", Sample(colours, "Plain", "Me"));
  const test::ToolRun plain = Run("show A.BIN");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out,
            "Name:           \"Plain\"\n"
            "Author:         \"Me\"\n"
            "Desktop:        9     light blue\n"
            "Desktop text:   0     black\n"
            "Window:         3     cyan\n"
            "Window border:  1     blue\n"
            "Window title:   300   not a palette colour; the screen paints light red\n"
            "Window text:    0     black\n"
            "Button:         3     cyan\n"
            "Textbox:        15    white\n"
            "Textbox text:   0     black\n"
            "3D light:       7     light grey\n"
            "3D Shadow:      8     dark grey\n"
            "Selection:      1     blue\n"
            "Selection text: 15    white\n");
  // Without an option the captured output has no swatches, so --plain must give the same text.
  EXPECT_EQ(Run("show --plain A.BIN").out, plain.out);
  // A swatch is four blanks on a coloured background, followed by the reset code so that the
  // colour does not run on into the next line. The row of the odd word 300 gets the swatch of the
  // colour it is painted in.
  const test::ToolRun colour = Run("show --colour A.BIN");
  // Light blue is the terminal's bright blue, brown its yellow, light red
  // its bright red.
  EXPECT_NE(colour.out.find("Desktop:        9     light blue     \x1B[104m    \x1B[0m\n"), std::string::npos)
      << colour.out;
  EXPECT_NE(colour.out.find("Window:         3     cyan           \x1B[46m    \x1B[0m\n"), std::string::npos);
  EXPECT_NE(colour.out.find("light red \x1B[101m    \x1B[0m\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// check

TEST_F(TarvoThemeTest, CheckFailsWindowTextOnItsOwnColourAndWarnsOfWeakPairs) {
  ThemeColors same = kDefaultTheme;
  // One changed colour breaks two pairs, because window text is drawn on windows and on buttons
  // and both are cyan in the default theme.
  same[kWindowTextColour] = kCyan;  // the window is cyan too
  WriteTheme("SAME.BIN", Sample(same, "Same"));
  ThemeColors faint = kDefaultTheme;
  faint[kSelectionTextColour] = kDarkGrey;  // on blue: below 3:1
  WriteTheme("FAINT.BIN", Sample(faint, "Faint"));
  const test::ToolRun run = Run("check SAME.BIN FAINT.BIN");
  // One failing theme is enough for exit code 1, but the files after it are still checked and
  // listed.
  EXPECT_EQ(run.exitCode, 1);
  // The ratio for black on white is (1 + 0.05) / (0 + 0.05) = 21, the contrast ratio of WCAG. In
  // these lists 1.78 fails, 3.21 and 4.13 are warnings, and 7.33 is ok. The count of weak pairs
  // leaves out the failing ones.
  EXPECT_EQ(run.out,
            "SAME.BIN: \"Same\" by \"Tester\"\n"
            "  warning   4.13:1  text on the desktop: black on light blue\n"
            "  FAIL      1.00:1  window text on a window: cyan on cyan (one colour)\n"
            "  FAIL      1.00:1  window text on a button: cyan on cyan (one colour)\n"
            "  ok       21.00:1  text box text on a text box: black on white\n"
            "  ok       13.29:1  selection text on the selection: white on blue\n"
            "  warning   3.21:1  3D light against 3D shadow: light grey on dark grey\n"
            "  2 failing, 2 weak\n"
            "FAINT.BIN: \"Faint\" by \"Tester\"\n"
            "  warning   4.13:1  text on the desktop: black on light blue\n"
            "  ok        7.33:1  window text on a window: black on cyan\n"
            "  ok        7.33:1  window text on a button: black on cyan\n"
            "  ok       21.00:1  text box text on a text box: black on white\n"
            "  FAIL      1.78:1  selection text on the selection: dark grey on blue\n"
            "  warning   3.21:1  3D light against 3D shadow: light grey on dark grey\n"
            "  1 failing, 2 weak\n");
}

TEST_F(TarvoThemeTest, EverySampleThemePassesTheCheck) {
  // The samples go to one run as one list of quoted paths, with a space before each, so the list
  // can follow the command directly.
  std::string files;
  for (const std::string name : kSamples)
    files += " '" + (test::RuntimeDir() / "THEMES" / (name + ".BIN")).string() + "'";
  const test::ToolRun run = Run("check" + files);
  // Warnings do not change the exit code, so a sample may have weak pairs but no failing one.
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

// ---------------------------------------------------------------------------
// render

struct RenderCase {
  const char* name;  // of the golden picture too
  const char* theme;
  // The option as typed on the command line. Left empty, it shows what the tool paints by default:
  // the NIGHT case expects that to be the preview scene, which the SUNNY case asks for by name.
  const char* scene;
};

// Joins the tool's fixture, with its directory and Run, to the case parameter that TEST_P reads
// through GetParam.
class TarvoThemeRenderTest : public TarvoThemeTest, public test::WithCases<RenderCase> {};

TEST_P(TarvoThemeRenderTest, PaintsTheSceneAsTheGoldenPicture) {
  const RenderCase& c = GetParam();
  const fs::path theme = test::RuntimeDir() / "THEMES" / (std::string(c.theme) + ".BIN");
  // Gives the painted program an empty drive of its own, so the picture does not depend on files
  // from elsewhere.
  fs::create_directory(File("drive"));
  const test::ToolRun run =
      Run("render --drive drive " + std::string(c.scene) + " '" + theme.string() + "' picture.png");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  IndexedImage picture;
  ASSERT_TRUE(ReadPng(File("picture.png"), picture, error_)) << error_;
  test::ExpectMatchesGolden(c.name, picture);
  // 640 x 350 fill a 4:3 screen, so a pixel is (4 / 3) / (640 / 350) =
  // 35 / 48 as wide as it is tall: 48 pixels across for 35 down.
  const std::optional<test::PixelsPerUnit> shape = test::ReadPixelsPerUnit(File("picture.png"));
  // The optional is read in the next lines, so a missing chunk has to end the test here.
  ASSERT_TRUE(shape) << "no pHYs chunk";
  EXPECT_EQ(shape->x, 48u);
  EXPECT_EQ(shape->y, 35u);
  EXPECT_EQ(shape->unit, 0) << "a ratio, not a density";
}

INSTANTIATE_TEST_SUITE_P(Samples, TarvoThemeRenderTest,
                         ::testing::Values(RenderCase{"theme_night_preview", "NIGHT", ""},
                                           RenderCase{"theme_sunny_preview", "SUNNY", "--scene preview"},
                                           RenderCase{"theme_contrast_gallery", "CONTRAST", "--scene gallery"},
                                           RenderCase{"theme_ocean_gallery", "OCEAN", "--scene gallery"}),
                         test::CaseName());

// ---------------------------------------------------------------------------
// list and activate

TEST_F(TarvoThemeTest, ListShowsTheThemesOfADirectoryAsTheProgramsNameThem) {
  // The files differ in the case of their names and are not written in alphabetical order, while
  // the list must be in capitals and sorted.
  WriteTheme("dir/zeta.bin", Sample(kDefaultTheme, "Zeta", "Z"));
  WriteTheme("dir/ALPHA.BIN", Sample(kDefaultTheme, "Alpha", "A"));
  // A name longer than 8 letters is listed by the short name the drive gives it: the first 6
  // letters, a tilde and a number, here LONGER~1.
  WriteTheme("dir/longer-name.bin", Sample(kDefaultTheme, "Long", "L"));
  // A .BIN file of the wrong size is reported on the error output and left out of the list, but
  // the command still succeeds. The .TXT file is passed over without a word.
  Write("dir/SHORT.BIN", std::vector<std::uint8_t>(67));
  Write("dir/NOTES.TXT", "not a theme");
  const test::ToolRun run = Run("list dir");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "  ALPHA     \"Alpha\" by \"A\"\n"
            "  LONGER~1  \"Long\" by \"L\"\n"
            "  ZETA      \"Zeta\" by \"Z\"\n");
  EXPECT_EQ(run.err,
            "tarvo-theme: " + File("dir/SHORT.BIN").string() + ": the file has 67 bytes, a theme file has 68\n");
  // A directory that is missing altogether is bad input, unlike a bad file within one, so the exit
  // code is 1.
  const test::ToolRun missing = Run("list nowhere");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("nowhere: no such directory"), std::string::npos) << missing.err;
}

TEST_F(TarvoThemeTest, ActivateNamesTheThemeInTheConfigurationKeepingTheSound) {
  fs::create_directory(File("drive"));
  // Directory and file are in mixed case and the command says night, so the theme is found
  // whatever the case, yet the configuration must hold the name in capitals.
  WriteTheme("drive/themes/Night.bin", Sample(kDefaultTheme, "Night"));
  WriteTheme("drive/themes/SUNNY.BIN", Sample(kDefaultTheme, "Sunny"));
  const test::ToolRun first = Run("activate --drive drive night");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The drive had no CONFIG directory, so the command has to make it. The file has 10 bytes: the
  // sound, the name's length, and 8 bytes for the name, filled up with zeros.
  EXPECT_EQ(test::ExistingHostFileBytes(File("drive/CONFIG/SYSTEM.BIN")),
            (std::vector<std::uint8_t>{0, 5, 'N', 'I', 'G', 'H', 'T', 0, 0, 0}));
  // Starts from a configuration with the sound on and another, shorter name. Activating must keep
  // the first byte and replace the other nine.
  Write("drive/CONFIG/SYSTEM.BIN", std::vector<std::uint8_t>{1, 2, 'X', 'Y', 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(Run("activate --drive drive SUNNY").exitCode, 0);
  EXPECT_EQ(test::ExistingHostFileBytes(File("drive/CONFIG/SYSTEM.BIN")),
            (std::vector<std::uint8_t>{1, 5, 'S', 'U', 'N', 'N', 'Y', 0, 0, 0}))
      << "the sound stays on";
  // The star marks the theme that the configuration names, so the list is also a check that the
  // file just written is read back as intended.
  const test::ToolRun list = Run("list --drive drive");
  EXPECT_EQ(list.out, "  NIGHT     \"Night\" by \"Tester\"\n* SUNNY     \"Sunny\" by \"Tester\"\n");
}

TEST_F(TarvoThemeTest, ActivateRefusesWhatIsNoThemeAndKeepsTheOldConfiguration) {
  fs::create_directory(File("drive"));
  Write("drive/THEMES/SHORT.BIN", std::vector<std::uint8_t>(67));
  // Has a valid configuration in place, so that a refused name would show if it were written
  // before the theme is checked.
  Write("drive/CONFIG/SYSTEM.BIN", std::vector<std::uint8_t>{1, 2, 'X', 'Y', 0, 0, 0, 0, 0, 0});
  const std::vector<std::uint8_t> before = test::ExistingHostFileBytes(File("drive/CONFIG/SYSTEM.BIN"));
  struct Case {
    // Goes to the shell as it stands. That is why 'A B' has quotes: it must arrive as one argument
    // with a space in it, and not as two.
    const char* name;
    std::string message;
  } cases[] = {
      {"MISSING", "there is no theme THEMES\\MISSING.BIN in "},
      {"SHORT", "the file has 67 bytes, a theme file has 68"},
      {"NIGHT.BIN", "'NIGHT.BIN' is no theme name: give the file's name without .BIN, at most 8 letters"},
      {"TOOLONGNAME", "'TOOLONGNAME' is no theme name"},
      {"'A B'", "'A B' is no theme name"},
  };
  // The names fail at different steps: MISSING is a valid name without a file, SHORT has a file of
  // the wrong size, and the other three are no 8-letter names at all.
  for (const Case& c : cases) {
    const test::ToolRun run = Run("activate --drive drive " + std::string(c.name));
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
  }
  EXPECT_EQ(test::ExistingHostFileBytes(File("drive/CONFIG/SYSTEM.BIN")), before);
}

// Every file below dir, by its path relative to dir, with its bytes (a
// link by its target).
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> tree;
  // The iterator does not follow links to directories by default, so a link is noted but what lies
  // behind it is not walked.
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = fs::relative(it->path(), dir).generic_string();
    // Has to come first, because is_regular_file and is_directory look through a link at its
    // target and would record it as a plain file or directory.
    if (it->is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(it->path()).string();
    } else if (it->is_regular_file()) {
      const std::vector<std::uint8_t> bytes = test::ExistingHostFileBytes(it->path());
      tree[name] = std::string(bytes.begin(), bytes.end());
    } else {
      // A FIFO ends up as other and is not opened, since reading one would wait for a writer.
      tree[name] = it->is_directory() ? "dir" : "other";
    }
  }
  return tree;
}

TEST_F(TarvoThemeTest, ActivateWritesNothingThroughWhatTheDriveHides) {
  // Stands for the rest of the computer: links in the drives below lead here, and its contents
  // must be the same after each case.
  test::TempDir outside;
  Write("secret", "outside the drive");
  fs::copy_file(File("secret"), outside.path() / "SYSTEM.BIN");
  const auto configDir = [](const fs::path& drive) { fs::create_directory(drive / "CONFIG"); };
  struct Case {
    const char* name;
    // A std::function and not a plain function pointer, because the lambdas capture the outside
    // directory and configDir.
    std::function<void(const fs::path& drive)> make;
    // The message up to the drive's path; the loop adds the path and the reason, which are alike
    // in the four cases.
    std::string failure;
  } cases[] = {
      {"SYSTEM.BIN a link out of the drive",
       [&](const fs::path& drive) {
         configDir(drive);
         fs::create_symlink(outside.path() / "SYSTEM.BIN", drive / "CONFIG/SYSTEM.BIN");
       },
       "cannot write CONFIG\\SYSTEM.BIN in "},
      {"system.bin a link out of the drive",
       [&](const fs::path& drive) {
         configDir(drive);
         // The drive finds names without regard to case, so a link in small letters is the same
         // file to the programs and must be refused like the one in capitals.
         fs::create_symlink(outside.path() / "SYSTEM.BIN", drive / "CONFIG/system.bin");
       },
       "cannot write CONFIG\\SYSTEM.BIN in "},
      {"CONFIG a link out of the drive",
       [&](const fs::path& drive) { fs::create_directory_symlink(outside.path(), drive / "CONFIG"); },
       "cannot make CONFIG in "},
      {"SYSTEM.BIN a FIFO",
       [&](const fs::path& drive) {
         configDir(drive);
         ASSERT_EQ(::mkfifo((drive / "CONFIG/SYSTEM.BIN").c_str(), 0644), 0);
       },
       "cannot write CONFIG\\SYSTEM.BIN in "},
  };
  const std::map<std::string, std::string> outsideBefore = Tree(outside.path());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a drive of its own, drive1 to drive4, so links and FIFOs from one case cannot
    // affect the next.
    const std::string drive = "drive" + std::to_string(++n);
    // Writing the theme also makes the drive's directory, which the case's make step needs. The
    // theme itself is valid, so the configuration is the sole obstacle.
    WriteTheme(drive + "/THEMES/NIGHT.BIN", Sample(kDefaultTheme, "Night"));
    c.make(File(drive));
    // Taken after the make step, so the link or FIFO belongs to the state that must be kept. A
    // link replaced by a plain file would therefore show as a change.
    const std::map<std::string, std::string> driveBefore = Tree(File(drive));
    // Opening a FIFO for writing can wait for a reader; the time limit then ends the run with code
    // 124 in place of the expected 1.
    const test::ToolRun run = Run("activate --drive " + drive + " NIGHT", "timeout 10 ");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "tarvo-theme: " + c.failure + File(drive).string() + ": Access denied\n");
    EXPECT_EQ(Tree(outside.path()), outsideBefore);
    EXPECT_EQ(Tree(File(drive)), driveBefore);
  }
}

TEST_F(TarvoThemeTest, ActivateRefusesAShortAliasForTheNameMayLaterNameAnotherFile) {
  fs::create_directory(File("drive"));
  WriteTheme("drive/THEMES/mylongname.bin", Sample(kDefaultTheme, "Long"));
  // The short name does lead to the file at this moment, so the refusal is about what it may mean
  // later and not about a missing theme. The configuration would store the name alone and look it
  // up again at the next start.
  const test::ToolRun run = Run("activate --drive drive MYLONG~1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "tarvo-theme: THEMES\\MYLONG~1.BIN is a short name the drive gives mylongname.bin, which may name "
            "another file once more long names are there: give the file an 8.3 name (such as MYLONG.BIN) and "
            "activate that\n");
  // The theme is judged before anything is made, so not even an empty CONFIG directory may be
  // left.
  EXPECT_FALSE(fs::exists(File("drive/CONFIG")));
}

TEST_F(TarvoThemeTest, ActivateRefusesAThemeThatFailsTheCheckUnlessForced) {
  fs::create_directory(File("drive"));
  ThemeColors same = kDefaultTheme;
  same[kWindowTextColour] = kCyan;  // on a cyan window and cyan buttons
  WriteTheme("drive/THEMES/SAME.BIN", Sample(same, "Same"));
  const test::ToolRun refused = Run("activate --drive drive SAME");
  EXPECT_EQ(refused.exitCode, 1);
  // Lists the two failing pairs only; the pairs that are merely weak, which check would also show,
  // do not stand in the way of activating.
  EXPECT_EQ(refused.err,
            "tarvo-theme: THEMES\\SAME.BIN fails the check, so the programs' text would be hard to read or "
            "invisible:\n"
            "tarvo-theme:   1.00:1  window text on a window: cyan on cyan\n"
            "tarvo-theme:   1.00:1  window text on a button: cyan on cyan\n"
            "tarvo-theme: not activated; give --force to activate it all the same\n");
  EXPECT_FALSE(fs::exists(File("drive/CONFIG")));
  const test::ToolRun forced = Run("activate --force --drive drive SAME");
  EXPECT_EQ(forced.exitCode, 0);
  // With --force the failing pairs are not mentioned at all, so scripts that ask for it get a
  // silent success.
  EXPECT_EQ(forced.err, "");
  EXPECT_EQ(test::ExistingHostFileBytes(File("drive/CONFIG/SYSTEM.BIN")),
            (std::vector<std::uint8_t>{0, 4, 'S', 'A', 'M', 'E', 0, 0, 0, 0}));
}

TEST_F(TarvoThemeTest, CommandsThatOnlyLookChangeNothingOnTheDrive) {
  test::TempDir outside;
  fs::create_directory(File("empty"));
  fs::create_directory(File("drive"));
  WriteTheme("drive/THEMES/NIGHT.BIN", Sample(kDefaultTheme, "Night"));
  // A link that leads out of the drive, in a directory that list has no need of. Neither list nor
  // activate may follow it and leave files in the other directory.
  fs::create_directory_symlink(outside.path(), File("drive/ICONS"));
  const test::ToolRun empty = Run("list --drive empty");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.err, "tarvo-theme: " + File("empty/THEMES").string() + ": no such directory\n");
  // The missing THEMES directory must be reported and not made on the way.
  EXPECT_TRUE(fs::is_empty(File("empty")));
  const std::map<std::string, std::string> before = Tree(File("drive"));
  const test::ToolRun listed = Run("list --drive drive");
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out, "  NIGHT     \"Night\" by \"Tester\"\n");
  EXPECT_EQ(Tree(File("drive")), before);
  // Switching the theme writes the configuration, and only that.
  ASSERT_EQ(Run("activate --drive drive NIGHT").exitCode, 0);
  // The expected tree is the old one plus two entries, so any other file that is added, changed or
  // removed makes the comparison fail.
  std::map<std::string, std::string> after = before;
  after["CONFIG"] = "dir";
  // The length is given because the text has zeros in it and would otherwise end at the first one:
  // 1 + 1 + 5 + 3 = 10 bytes.
  after["CONFIG/SYSTEM.BIN"] = std::string("\0\x05NIGHT\0\0\0", 10);
  EXPECT_EQ(Tree(File("drive")), after);
  EXPECT_TRUE(fs::is_empty(outside.path()));
}

TEST_F(TarvoThemeTest, TheNextStartPaintsWithTheActivatedTheme) {
  test::HeadlessRun run;
  ThemeColors night = kDefaultTheme;
  // Both colours differ from the default theme's cyan window and light blue desktop, so the pixel
  // checks below fail if the editor starts with the default.
  night[kWindowColour] = kDarkGrey;
  night[kDesktopColour] = kGreen;
  const std::array<std::uint8_t, kThemeFileBytes> bytes = EncodeThemeFile(Sample(night, "Night"));
  // The theme goes onto the drive of the headless run, and the tool is then pointed at the same
  // root. Both have to happen before the editor starts, as it is the start that picks up the
  // configuration.
  run.WriteFile("THEMES/NIGHT.BIN", {bytes.begin(), bytes.end()});
  // Black window text on dark grey fails the check.
  const test::ToolRun activated = Run("activate --force --drive '" + run.root().string() + "' NIGHT");
  ASSERT_EQ(activated.exitCode, 0) << activated.err;
  test::InstallIcons(run);
  // The editor's own window in the window colour, its preview's desktop in
  // the desktop colour.
  run.script()
      .Check([] {
        // The screen is 640 x 350, so this point lies 10 pixels from the right and bottom edges,
        // in the editor's window; the next one falls inside its preview.
        EXPECT_EQ(CurrentPlatform().screen().Pixel(630, 340), kDarkGrey);
        EXPECT_EQ(CurrentPlatform().screen().Pixel(300, 250), kGreen);
      })
      .Key(kEscKey);
  // The steps queued above are played during this call. The Esc key comes last and ends the
  // editor, without which the call would not return.
  EXPECT_EQ(run.Run(editor::ThemeEditorMain), 0);
}

// ---------------------------------------------------------------------------
// Command line

TEST_F(TarvoThemeTest, ExitCodesTellDoneBadInputAndBadUsage) {
  WriteTheme("GOOD.BIN", Sample(kDefaultTheme));
  // 67 and 69 bytes lie just below and just above the 68 of a theme file, so the size has to match
  // exactly.
  Write("SHORT.BIN", std::vector<std::uint8_t>(67));
  Write("LONG.BIN", std::vector<std::uint8_t>(69));
  Write("READONLY.txt", "keep");
  // Without write permission the existing file must stay as it is, even though the theme to
  // convert is good.
  fs::permissions(File("READONLY.txt"), fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory(File("adir"));
  // The texts are mostly excerpts of the output. Bad usage gives 2 and bad input gives 1: --drive
  // without a value is usage, --drive with a directory that does not exist is input. The file in
  // /proc reports a size of 0 but has content, so its length can be judged only by reading, and
  // the message says more than 68 bytes instead of a number.
  const test::CommandCase cases[] = {
      {"--help", 0, "from-text IN.txt OUT.BIN", ""},
      {"-h", 0, "Exit codes: 0 done, 1 bad input", ""},
      {"--version", 0, "tarvo-theme 2.0 (Tarvo UI Library)\n", ""},
      {"show GOOD.BIN", 0, "Selection text: 15", ""},
      {"check GOOD.BIN", 0, "0 failing, 2 weak", ""},
      {"show SHORT.BIN", 1, "", "SHORT.BIN: the file has 67 bytes, a theme file has 68"},
      {"to-text LONG.BIN", 1, "", "LONG.BIN: the file has 69 bytes, a theme file has 68"},
      {"check GOOD.BIN SHORT.BIN", 1, "0 failing", "SHORT.BIN: the file has 67 bytes"},
      {"render MISSING.BIN out.png", 1, "", "cannot read MISSING.BIN: no such file"},
      {"show adir", 1, "", "cannot read adir: not a regular file"},
      {"show /proc/self/status", 1, "", "/proc/self/status: the file has more than 68 bytes, a theme file has 68\n"},
      {"list GOOD.BIN", 1, "", "tarvo-theme: GOOD.BIN: not a directory\n"},
      {"from-text adir OUT.BIN", 1, "", "cannot read adir: not a regular file"},
      {"to-text GOOD.BIN READONLY.txt", 1, "", "READONLY.txt"},
      {"to-text GOOD.BIN adir", 1, "", "adir"},
      {"to-text GOOD.BIN no/such/dir.txt", 1, "", "no/such/dir.txt"},
      {"render GOOD.BIN no/such/dir.png", 1, "", "no/such/dir.png"},
      {"", 2, "", "no command given"},
      {"paint GOOD.BIN", 2, "", "unknown command 'paint'"},
      {"show", 2, "", "show takes FILE.BIN, not 0 arguments"},
      {"from-text a.txt", 2, "", "from-text takes IN.txt OUT.BIN, not 1 argument"},
      {"check", 2, "", "check takes FILE.BIN..., not 0 arguments"},
      {"list a b", 2, "", "list takes [DIR], not 2 arguments"},
      {"show --quiet GOOD.BIN", 2, "", "unknown option '--quiet'"},
      {"check --plain GOOD.BIN", 2, "", "--plain applies only to show"},
      {"render --scene desk GOOD.BIN x.png", 2, "", "--scene is preview or gallery"},
      {"show --scene gallery GOOD.BIN", 2, "", "--scene applies only to render"},
      {"show --drive . GOOD.BIN", 2, "", "--drive applies only to render, list and activate"},
      {"list --drive", 2, "", "--drive needs a directory"},
      {"list --drive nowhere", 1, "", "nowhere: no such directory"},
      {"list --drive GOOD.BIN", 1, "", "tarvo-theme: GOOD.BIN: not a directory\n"},
      {"show --force GOOD.BIN", 2, "", "--force applies only to activate"},
  };
  for (const test::CommandCase& c : cases) test::ExpectOutcome(Run(c.arguments), c, "tarvo-theme");
  EXPECT_EQ(test::HostFileText(File("READONLY.txt")), "keep");
  // OUT.BIN was named by the conversion of a directory and out.png by the render of a missing
  // theme; neither may leave a file.
  EXPECT_FALSE(fs::exists(File("OUT.BIN")));
  EXPECT_FALSE(fs::exists(File("out.png")));
}

}  // namespace
}  // namespace tarvo
