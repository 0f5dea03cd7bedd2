/*
 * Checks what AcceptUpload does with a file offered by the browser: the name it is stored under,
 * the names and sizes it refuses, and the message the user gets. Each test starts with an empty
 * THEMES directory under a temporary root, makes an upload, and compares both the returned result
 * and what is on disk, so a refusal that still left a file behind would be caught.
 */
#include "tarvo/platform/web/web_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/host_files.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// The offer used throughout: the directory, the extension a name must end in, and the exact size
// in bytes.
constexpr FileOffer kThemes{"THEMES", ".BIN", 68};

class WebFilesTest : public ::testing::Test {
 protected:
  // The directory has to exist before an upload; the failed-write test removes it again to provoke
  // an error.
  WebFilesTest() { fs::create_directory(root() / "THEMES"); }
  const fs::path& root() const { return root_.path(); }

  // A set, because directory iteration has no fixed order. Comparing all the names also reveals
  // leftover files.
  std::set<std::string> HostNames() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root() / "THEMES")) names.insert(entry.path().filename());
    return names;
  }
  std::vector<std::uint8_t> HostFile(const std::string& name) const {
    return test::HostFileBytes(root() / "THEMES" / name);
  }

  test::TempDir root_;
};

std::vector<std::uint8_t> Bytes(std::size_t size, std::uint8_t fill) { return std::vector<std::uint8_t>(size, fill); }

TEST_F(WebFilesTest, AnUploadLandsUnderItsNameInCapitals) {
  const UploadResult result = AcceptUpload(root(), kThemes, "sunny.bin", Bytes(68, 7));
  EXPECT_TRUE(result.saved);
  EXPECT_EQ(result.message, "THEMES\\SUNNY.BIN is saved");
  EXPECT_EQ(result.dosPath, "C:\\THEMES\\SUNNY.BIN");
  EXPECT_EQ(HostNames(), (std::set<std::string>{"SUNNY.BIN"}));
  EXPECT_EQ(HostFile("SUNNY.BIN"), Bytes(68, 7));
}

TEST_F(WebFilesTest, AnUploadReplacesTheFileOfItsName) {
  ASSERT_TRUE(AcceptUpload(root(), kThemes, "NIGHT.BIN", Bytes(68, 1)).saved);
  // The name differs from the first only in case and must lead to the same file; the fill byte 2
  // shows that the content was replaced.
  ASSERT_TRUE(AcceptUpload(root(), kThemes, "Night.Bin", Bytes(68, 2)).saved);
  EXPECT_EQ(HostNames(), (std::set<std::string>{"NIGHT.BIN"}));
  EXPECT_EQ(HostFile("NIGHT.BIN"), Bytes(68, 2));
}

TEST_F(WebFilesTest, NamesThatAreNoShortNameWithTheExtensionAreRefused) {
  // Each name breaks the rule in its own way: nine letters, a wrong, missing or longer extension,
  // nothing before the dot, a space, a path, a second dot, or a letter outside ASCII.
  for (const char* name : {"TOOLONGER.BIN", "THEME.TXT", "THEME", ".BIN", "A B.BIN", "../ESCAPE.BIN", "SUB/THEME.BIN",
                           "A.B.BIN", "TH\xC3\x89ME.BIN", "THEME.BINX"}) {
    SCOPED_TRACE(name);
    const UploadResult result = AcceptUpload(root(), kThemes, name, Bytes(68, 0));
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message,
              std::string(name) + " was not taken: the name must be 1 to 8 letters or digits followed by .BIN");
  }
  EXPECT_TRUE(HostNames().empty());
  // From THEMES, "../ESCAPE.BIN" would land in the root, where HostNames does not look.
  EXPECT_FALSE(fs::exists(root() / "ESCAPE.BIN"));
}

TEST_F(WebFilesTest, FilesOfAnotherSizeAreRefused) {
  // An empty file, one byte either side of 68, and a far larger one.
  for (const std::size_t size : {0, 67, 69, 518}) {
    SCOPED_TRACE(size);
    const UploadResult result = AcceptUpload(root(), kThemes, "ODD.BIN", Bytes(size, 0));
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, "ODD.BIN was not taken: it has " + std::to_string(size) + " bytes, not 68");
  }
  EXPECT_TRUE(HostNames().empty());
}

TEST_F(WebFilesTest, AFailedWriteIsReportedWithTheFile) {
  // Name and size are valid below, so the upload passes those checks and fails only on writing.
  fs::remove(root() / "THEMES");
  const UploadResult result = AcceptUpload(root(), kThemes, "LOST.BIN", Bytes(68, 0));
  EXPECT_FALSE(result.saved);
  EXPECT_TRUE(result.message.starts_with("THEMES\\LOST.BIN was not saved: ")) << result.message;
  // The opening has "LOST.BIN" followed by a space, so a match with the colon can only come from
  // the reason after it, which must name the file too.
  EXPECT_NE(result.message.find("LOST.BIN: "), std::string::npos) << result.message;
}

}  // namespace
}  // namespace tarvo
