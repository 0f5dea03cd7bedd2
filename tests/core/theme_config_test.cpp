#include "core/theme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/application.h"
#include "support/headless_run.h"

namespace tarvo {
namespace {

using test::HeadlessRun;

std::vector<std::uint8_t> ConfigFile(std::uint8_t soundOn, std::string_view name, std::size_t size = 10) {
  std::vector<std::uint8_t> bytes(size, 0);
  bytes[0] = soundOn;
  if (size > 1) bytes[1] = static_cast<std::uint8_t>(name.size());
  for (std::size_t i = 0; i < name.size() && i + 2 < size; ++i) bytes[i + 2] = static_cast<std::uint8_t>(name[i]);
  return bytes;
}

// A theme file whose colour words are 1, 2, ... 13, names filled with junk.
std::vector<std::uint8_t> ThemeFile(std::size_t size = 68) {
  std::vector<std::uint8_t> bytes(size, 0xEE);
  for (int word = 0; word < kThemeWordCount && 2 * word + 1 < static_cast<int>(size); ++word) {
    bytes[2 * word] = static_cast<std::uint8_t>(word + 1);
    bytes[2 * word + 1] = 0;
  }
  return bytes;
}

ThemeColors NumberedColours() {
  ThemeColors colours;
  for (int word = 0; word < kThemeWordCount; ++word) colours[word] = static_cast<std::uint16_t>(word + 1);
  return colours;
}

struct Loaded {
  SystemConfig config;
  ThemeColors theme;
};

Loaded StartUp(HeadlessRun& run) {
  Loaded loaded;
  run.Run([&] {
    Application app;
    loaded.config = config;
    loaded.theme = activeTheme;
  });
  return loaded;
}

TEST(DefaultTheme, ColourBlockIsByteExact) {
  const std::vector<std::uint8_t> expected = {0x09, 0x00, 0x00, 0x00, 0x03, 0x00, 0x03, 0x00, 0x0F,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0F, 0x00,
                                              0x07, 0x00, 0x08, 0x00, 0x01, 0x00, 0x0F, 0x00};
  const auto bytes = EncodeColours(kDefaultTheme);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(DecodeColours(expected.data()), kDefaultTheme);
}

TEST(LoadConfig, WithoutConfigurationSoundIsOffAndDefaultThemeLoads) {
  HeadlessRun run;
  run.WriteFile("THEMES/DEFAULT.BIN", ThemeFile());
  const Loaded loaded = StartUp(run);
  EXPECT_EQ(loaded.config.soundOn, 0);
  EXPECT_EQ(loaded.config.themeName, "");
  EXPECT_EQ(loaded.theme, NumberedColours());
}

TEST(LoadConfig, WithoutAnyFileTheBuiltInColoursApply) {
  HeadlessRun run;
  EXPECT_EQ(StartUp(run).theme, kDefaultTheme);
}

TEST(LoadConfig, ReadsSoundAndThemeName) {
  HeadlessRun run;
  run.WriteFile("CONFIG/SYSTEM.BIN", ConfigFile(1, "BLUE"));
  run.WriteFile("THEMES/BLUE.BIN", ThemeFile());
  const Loaded loaded = StartUp(run);
  EXPECT_EQ(loaded.config.soundOn, 1);
  EXPECT_EQ(loaded.config.themeName, "BLUE");
  EXPECT_EQ(loaded.theme, NumberedColours());
}

TEST(LoadConfig, EmptyNameWithSoundOnMeansDefaultTheme) {
  HeadlessRun run;
  run.WriteFile("CONFIG/SYSTEM.BIN", ConfigFile(1, ""));
  run.WriteFile("THEMES/DEFAULT.BIN", ThemeFile());
  const Loaded loaded = StartUp(run);
  EXPECT_EQ(loaded.config.soundOn, 1);
  EXPECT_EQ(loaded.theme, NumberedColours());
}

TEST(LoadConfig, FilesOfOtherSizesAreIgnoredEntirely) {
  for (const std::size_t size : {9u, 11u}) {
    HeadlessRun run;
    run.WriteFile("CONFIG/SYSTEM.BIN", ConfigFile(1, "BLUE", size));
    run.WriteFile("THEMES/BLUE.BIN", ThemeFile());
    const Loaded loaded = StartUp(run);
    EXPECT_EQ(loaded.config.soundOn, 0) << size;
    EXPECT_EQ(loaded.config.themeName, "") << size;
    EXPECT_EQ(loaded.theme, kDefaultTheme) << size;
  }
}

TEST(LoadConfig, ReadOnlyFileIsIgnoredAsIfAbsent) {
  HeadlessRun run;
  run.WriteFile("CONFIG/SYSTEM.BIN", ConfigFile(1, "BLUE"));
  run.WriteFile("THEMES/BLUE.BIN", ThemeFile());
  std::filesystem::permissions(run.root() / "CONFIG/SYSTEM.BIN", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const Loaded loaded = StartUp(run);
  EXPECT_EQ(loaded.config.soundOn, 0);
  EXPECT_EQ(loaded.theme, kDefaultTheme);
}

TEST(LoadConfig, OverlongNameLengthIsCutToTheRecord) {
  HeadlessRun run;
  auto bytes = ConfigFile(1, "ABCDEFGH");
  bytes[1] = 200;
  run.WriteFile("CONFIG/SYSTEM.BIN", bytes);
  run.WriteFile("THEMES/ABCDEFGH.BIN", ThemeFile());
  const Loaded loaded = StartUp(run);
  EXPECT_EQ(loaded.config.themeName, "ABCDEFGH");
  EXPECT_EQ(loaded.theme, NumberedColours());
}

TEST(LoadTheme, UnknownNameGivesBuiltInColoursNotDefault) {
  HeadlessRun run;
  run.WriteFile("CONFIG/SYSTEM.BIN", ConfigFile(0, "NOSUCH"));
  run.WriteFile("THEMES/DEFAULT.BIN", ThemeFile());
  EXPECT_EQ(StartUp(run).theme, kDefaultTheme);
}

TEST(LoadTheme, OnlyFilesOfExactly68BytesAreUsed) {
  for (const std::size_t size : {67u, 69u}) {
    HeadlessRun run;
    run.WriteFile("THEMES/DEFAULT.BIN", ThemeFile(size));
    EXPECT_EQ(StartUp(run).theme, kDefaultTheme) << size;
  }
}

TEST(LoadTheme, ReadOnlyThemeFileIsUsed) {
  HeadlessRun run;
  run.WriteFile("THEMES/DEFAULT.BIN", ThemeFile());
  std::filesystem::permissions(run.root() / "THEMES/DEFAULT.BIN", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(StartUp(run).theme, NumberedColours());
}

TEST(FileExists, OrdinaryFilesOnly) {
  HeadlessRun run;
  run.WriteFile("THEMES/DEFAULT.BIN", ThemeFile());
  run.WriteFile("THEMES/LOCKED.BIN", ThemeFile());
  run.WriteFile("THEMES/.HIDDEN.BIN", ThemeFile());
  std::filesystem::create_directories(run.root() / "THEMES/SUBDIR");
  std::filesystem::permissions(run.root() / "THEMES/LOCKED.BIN", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  run.Run([] {
    Application app;
    EXPECT_TRUE(FileExists("C:\\THEMES\\DEFAULT.BIN"));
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
