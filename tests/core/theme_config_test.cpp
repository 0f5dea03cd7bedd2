/*
 * Pins the byte layout of theme files and what an application has loaded once it is constructed
 * over a given drive. Small builders make the configuration and theme bytes, and the start-up
 * table writes them to a fresh headless drive for each case. The loaded globals are copied out
 * during the run and compared after it. Most files carry numbered colours, which differ from the
 * built-in ones, so a result shows whether the file or the fallback was used. The last test covers
 * which paths count as existing files.
 */
#include "tarvo/core/theme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/headless_run.h"
#include "tarvo/core/application.h"

namespace tarvo {
namespace {

using test::HeadlessRun;

// Builds a configuration record: the sound byte, a length byte, then the name, padded with zeros.
// The default 10 bytes leave room for eight characters; other sizes exist to make records that
// start-up must reject.
std::vector<std::uint8_t> ConfigFile(std::uint8_t soundOn, std::string_view name, std::size_t size = 10) {
  std::vector<std::uint8_t> bytes(size, 0);
  bytes[0] = soundOn;
  // The length byte gives the whole name even when the loop below has to cut it. "BLUE" in 9 bytes
  // still fits, so there only the file size is wrong.
  if (size > 1) bytes[1] = static_cast<std::uint8_t>(name.size());
  for (std::size_t i = 0; i < name.size() && i + 2 < size; ++i) bytes[i + 2] = static_cast<std::uint8_t>(name[i]);
  return bytes;
}

// A theme file whose colour words are 1, 2, ... 13, names filled with junk.
std::vector<std::uint8_t> ThemeFileBytes(std::size_t size = 68) {
  // The filler also lands on the two name length bytes, giving 238 for fields of twenty, so a
  // start-up that takes its colours from this file does so in spite of unusable names.
  std::vector<std::uint8_t> bytes(size, 0xEE);
  // The second condition keeps both bytes of a word inside a short buffer. At 67 and 69 bytes all
  // 13 words still fit, so such a file differs from a good one only in its size.
  for (int word = 0; word < kThemeWordCount && 2 * word + 1 < static_cast<int>(size); ++word) {
    bytes[2 * word] = static_cast<std::uint8_t>(word + 1);
    bytes[2 * word + 1] = 0;
  }
  return bytes;
}

// Must stay in step with ThemeFileBytes: these are the colours its words decode to.
ThemeColors NumberedColours() {
  ThemeColors colours;
  for (int word = 0; word < kThemeWordCount; ++word) colours[word] = static_cast<std::uint16_t>(word + 1);
  return colours;
}

// Each word is stored low byte first, 13 words in 26 bytes. Checking both directions against the
// same literal bytes catches an error that encoder and decoder share, which a round trip would
// miss.
TEST(DefaultTheme, ColourBlockIsByteExact) {
  const std::vector<std::uint8_t> expected = {0x09, 0x00, 0x00, 0x00, 0x03, 0x00, 0x03, 0x00, 0x0F,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0F, 0x00,
                                              0x07, 0x00, 0x08, 0x00, 0x01, 0x00, 0x0F, 0x00};
  const auto bytes = EncodeColours(kDefaultTheme);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(DecodeColours(expected.data()), kDefaultTheme);
}

TEST(ThemeFile, BlueByAnnIsByteExact) {
  const ThemeFile blue{NumberedColours(), "Blue", "Ann"};
  std::vector<std::uint8_t> expected;
  for (int word = 1; word <= kThemeWordCount; ++word) expected.insert(expected.end(), {std::uint8_t(word), 0});
  expected.insert(expected.end(), {4, 'B', 'l', 'u', 'e'});
  // A name field is 21 bytes, a length byte and twenty characters. "Blue" uses 5 of them, so 16
  // zeros follow and the author starts at 26 + 21 = 47.
  expected.resize(expected.size() + 16, 0);
  expected.insert(expected.end(), {3, 'A', 'n', 'n'});
  // "Ann" uses 4 of its 21 bytes, which leaves 17 and ends the record at 47 + 21 = 68.
  expected.resize(expected.size() + 17, 0);
  ASSERT_EQ(expected.size(), 68u);
  const auto bytes = EncodeThemeFile(blue);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(DecodeThemeFile(bytes), blue);
}

TEST(ThemeFile, NamesHoldTwentyCharactersAtMost) {
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const auto bytes = EncodeThemeFile({kDefaultTheme, longName, longName});
  // Offsets 26 and 47 are the length bytes of name and author; they must give the cut length, 20,
  // not the 26 letters passed in.
  EXPECT_EQ(bytes[26], 20);
  EXPECT_EQ(bytes[47], 20);
  EXPECT_EQ(std::string(bytes.begin() + 27, bytes.begin() + 47), longName.substr(0, 20));
  EXPECT_EQ(DecodeThemeFile(bytes).name, longName.substr(0, 20));

  // A length byte beyond its field reads no further than the field; spaces
  // a file from elsewhere pads with are kept for the caller to trim.
  std::array<std::uint8_t, kThemeFileBytes> odd{};
  // With x in every byte, a name read past its twenty characters would come out longer or run into
  // the author's length byte.
  odd.fill('x');
  odd[26] = 255;
  odd[47] = 6;
  std::copy_n("Ann   ", 6, odd.begin() + 48);
  const ThemeFile decoded = DecodeThemeFile(odd);
  EXPECT_EQ(decoded.name, std::string(20, 'x'));
  EXPECT_EQ(decoded.author, "Ann   ");
}

// One start-up over a drive holding the given files (paths under the drive
// root), some of them marked read-only.
struct StartUpCase {
  const char* what;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  // Each path here must also be in files, since changing the permissions of a missing file throws.
  std::vector<std::string> readOnly;
  std::uint8_t soundOn;
  // The name as loaded, not the theme in effect: it stays empty when DEFAULT is used and keeps a
  // name for which no file was found.
  std::string themeName;
  ThemeColors theme;
};

// The length byte claims 200 characters in a record that holds eight, so the loader has to limit
// it to the record.
std::vector<std::uint8_t> OverlongNameConfig() {
  auto bytes = ConfigFile(1, "ABCDEFGH");
  bytes[1] = 200;
  return bytes;
}

// A configuration counts only at exactly 10 bytes and when writable, a theme file only at exactly
// 68 but also when read-only. DEFAULT stands in for an empty name only; a named theme that is
// missing goes straight to the built-in colours.
TEST(StartUp, ConfigurationAndThemeFiles) {
  const ThemeColors numbered = NumberedColours();
  // clang-format off
  const StartUpCase cases[] = {
      {"no file at all: the built-in colours", {}, {}, 0, "", kDefaultTheme},
      {"no configuration: sound off, theme DEFAULT", {{"THEMES/DEFAULT.BIN", ThemeFileBytes()}}, {}, 0, "", numbered},
      {"sound and theme name are read",
       {{"CONFIG/SYSTEM.BIN", ConfigFile(1, "BLUE")}, {"THEMES/BLUE.BIN", ThemeFileBytes()}}, {}, 1, "BLUE", numbered},
      {"an empty name with sound on means DEFAULT",
       {{"CONFIG/SYSTEM.BIN", ConfigFile(1, "")}, {"THEMES/DEFAULT.BIN", ThemeFileBytes()}}, {}, 1, "", numbered},
      {"a configuration of 9 bytes is ignored entirely",
       {{"CONFIG/SYSTEM.BIN", ConfigFile(1, "BLUE", 9)}, {"THEMES/BLUE.BIN", ThemeFileBytes()}}, {}, 0, "",
       kDefaultTheme},
      {"a configuration of 11 bytes is ignored entirely",
       {{"CONFIG/SYSTEM.BIN", ConfigFile(1, "BLUE", 11)}, {"THEMES/BLUE.BIN", ThemeFileBytes()}}, {}, 0, "",
       kDefaultTheme},
      {"a read-only configuration is ignored as if absent",
       {{"CONFIG/SYSTEM.BIN", ConfigFile(1, "BLUE")}, {"THEMES/BLUE.BIN", ThemeFileBytes()}},
       {"CONFIG/SYSTEM.BIN"}, 0, "", kDefaultTheme},
      {"an overlong name length is cut to the record",
       {{"CONFIG/SYSTEM.BIN", OverlongNameConfig()}, {"THEMES/ABCDEFGH.BIN", ThemeFileBytes()}}, {}, 1, "ABCDEFGH",
       numbered},
      {"an unknown name gives the built-in colours, not DEFAULT",
       {{"CONFIG/SYSTEM.BIN", ConfigFile(0, "NOSUCH")}, {"THEMES/DEFAULT.BIN", ThemeFileBytes()}}, {}, 0, "NOSUCH",
       kDefaultTheme},
      {"a theme file of 67 bytes is ignored", {{"THEMES/DEFAULT.BIN", ThemeFileBytes(67)}}, {}, 0, "", kDefaultTheme},
      {"a theme file of 69 bytes is ignored", {{"THEMES/DEFAULT.BIN", ThemeFileBytes(69)}}, {}, 0, "", kDefaultTheme},
      {"a read-only theme file is used", {{"THEMES/DEFAULT.BIN", ThemeFileBytes()}}, {"THEMES/DEFAULT.BIN"}, 0, "",
       numbered},
  };
  // clang-format on
  for (const StartUpCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRun run;
    for (const auto& [path, bytes] : c.files) run.WriteFile(path, bytes);
    // Write permission is taken away only after every file has been written.
    for (const std::string& path : c.readOnly) {
      std::filesystem::permissions(run.root() / path, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
    }
    SystemConfig loadedConfig;
    ThemeColors loadedTheme;
    // The globals are read while the application is alive, straight after its constructor, so
    // nothing but start-up can have set them.
    run.Run([&] {
      Application app;
      loadedConfig = config;
      loadedTheme = activeTheme;
    });
    EXPECT_EQ(loadedConfig.soundOn, c.soundOn);
    EXPECT_EQ(loadedConfig.themeName, c.themeName);
    EXPECT_EQ(loadedTheme, c.theme);
  }
}

// A read-only file counts as existing, while directories and dot-named files do not. Wildcards may
// stand in the name and the extension, and need at least one match.
TEST(FileExists, OrdinaryFilesOnly) {
  HeadlessRun run;
  run.WriteFile("THEMES/DEFAULT.BIN", ThemeFileBytes());
  run.WriteFile("THEMES/LOCKED.BIN", ThemeFileBytes());
  run.WriteFile("THEMES/.HIDDEN.BIN", ThemeFileBytes());
  std::filesystem::create_directories(run.root() / "THEMES/SUBDIR");
  std::filesystem::permissions(run.root() / "THEMES/LOCKED.BIN", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  run.Run([] {
    Application app;
    EXPECT_TRUE(FileExists("C:\\THEMES\\DEFAULT.BIN"));
    // A path without a drive starts from the current directory, here the root, and case does not
    // matter.
    EXPECT_TRUE(FileExists("THEMES\\default.bin"));
    EXPECT_TRUE(FileExists("C:\\THEMES\\LOCKED.BIN"));
    EXPECT_TRUE(FileExists("C:\\THEMES\\*.BIN"));
    EXPECT_TRUE(FileExists("C:\\THEMES\\DEF?ULT.*"));
    EXPECT_FALSE(FileExists("C:\\THEMES\\SUBDIR"));
    EXPECT_FALSE(FileExists("C:\\THEMES"));
    EXPECT_FALSE(FileExists("C:\\THEMES\\.HIDDEN.BIN"));
    EXPECT_FALSE(FileExists("C:\\THEMES\\*.TXT"));
    EXPECT_FALSE(FileExists("C:\\NOWHERE\\DEFAULT.BIN"));
    EXPECT_FALSE(FileExists("A:\\DEFAULT.BIN"));
    EXPECT_FALSE(FileExists(""));
  });
}

}  // namespace
}  // namespace tarvo
