// The sample themes the pages ship are theme files as the editor writes
// them, under names the drive shows as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/platform/dos/dos_names.h"
#include "core/theme.h"
#include "support/test_data.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

TEST(SampleThemes, EachIsAThemeFileAsTheEditorWouldWriteIt) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(test::SampleThemeDir())) files.push_back(entry.path());
  // An empty directory would otherwise pass, as the loop below would check nothing.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::string name = file.filename().string();
    EXPECT_TRUE(IsShortName(name) && name == UpperAscii(name) && name.ends_with(".BIN"));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // This has to stop the test, because the fixed-extent span below requires exactly this many
    // bytes.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kThemeFileBytes));
    const ThemeFile theme = DecodeThemeFile(std::span<const std::uint8_t, kThemeFileBytes>(bytes.data(), bytes.size()));
    // Decoding and encoding again must give back every byte, so any value the decoder drops or the
    // encoder normalises shows up. The four-iterator form of equal compares the lengths as well.
    const auto written = EncodeThemeFile(theme);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()))
        << "not as the editor writes it";
    // Each colour word has to be a palette number, 0 to 15.
    EXPECT_TRUE(std::all_of(theme.colours.words.begin(), theme.colours.words.end(), [](auto w) { return w < 16; }));
    EXPECT_FALSE(theme.name.empty());
    EXPECT_FALSE(theme.author.empty());
  }
}

}  // namespace
}  // namespace tarvo
