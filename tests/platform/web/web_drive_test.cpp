/*
 * Checks how shipped files are laid over the user's drive and which paths count as kept. The
 * fixture gives each test two directories, one playing the shipped files and one the drive; a test
 * fills them with Write, runs Copy, then looks at the drive and at the list of failures. THEMES is
 * the kept directory there, so the same copy can be seen to spare the user's files in it and to
 * overwrite files elsewhere. The last test needs no files and feeds paths straight to KeptPath.
 */
#include "tarvo/platform/web/web_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/headless_run.h"
#include "support/host_files.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Makes missing parent directories first, since a stream cannot create them. The temporary stream
// closes at the end of the statement, so the text is on disk when this returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class WebDriveTest : public ::testing::Test {
 protected:
  fs::path Shipped(const std::string& relative) const { return shipped_.path() / relative; }
  fs::path OnDrive(const std::string& relative) const { return root_.path() / relative; }
  // An empty result means that everything was placed; otherwise it holds one message per failure.
  std::vector<std::string> Copy() const { return CopyShippedFiles(shipped_.path(), root_.path(), {"THEMES"}); }

  test::TempDir shipped_;
  test::TempDir root_;
};

TEST_F(WebDriveTest, ShippedFilesGoWhereTheyLieMakingTheirDirectories) {
  Write(Shipped("ICONS/LOGO.BIN"), "logo");
  Write(Shipped("THEMES/SUNNY.BIN"), "sunny");
  EXPECT_TRUE(Copy().empty());
  EXPECT_EQ(test::HostFileText(OnDrive("ICONS/LOGO.BIN")), "logo");
  EXPECT_EQ(test::HostFileText(OnDrive("THEMES/SUNNY.BIN")), "sunny");
}

TEST_F(WebDriveTest, AFileTheUserKeepsStaysAndOnlyGapsAreFilled) {
  Write(Shipped("THEMES/SUNNY.BIN"), "shipped sunny");
  Write(Shipped("THEMES/NIGHT.BIN"), "shipped night");
  // Only SUNNY.BIN is on the drive beforehand, so one copy shows both outcomes: that file stays
  // and NIGHT.BIN is added.
  Write(OnDrive("THEMES/SUNNY.BIN"), "the user's sunny");
  EXPECT_TRUE(Copy().empty());
  EXPECT_EQ(test::HostFileText(OnDrive("THEMES/SUNNY.BIN")), "the user's sunny");
  EXPECT_EQ(test::HostFileText(OnDrive("THEMES/NIGHT.BIN")), "shipped night");
}

// ICONS is not in the list of kept directories, so a file already on the drive gives way to the
// shipped one.
TEST_F(WebDriveTest, FilesOutsideTheKeptDirectoriesAreTheShippedOnes) {
  Write(Shipped("ICONS/LOGO.BIN"), "new logo");
  Write(OnDrive("ICONS/LOGO.BIN"), "old logo");
  EXPECT_TRUE(Copy().empty());
  EXPECT_EQ(test::HostFileText(OnDrive("ICONS/LOGO.BIN")), "new logo");
}

TEST_F(WebDriveTest, AFileThatCannotBePlacedIsReportedAndTheOthersStillCome) {
  Write(Shipped("ICONS/LOGO.BIN"), "logo");
  Write(Shipped("THEMES/SUNNY.BIN"), "sunny");
  // A plain file named ICONS makes it impossible to create the directory LOGO.BIN needs, which
  // forces one failure while THEMES can still be filled.
  Write(OnDrive("ICONS"), "a file where the directory belongs");
  const std::vector<std::string> failures = Copy();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(OnDrive("ICONS").string()), std::string::npos) << failures[0];
  EXPECT_EQ(test::HostFileText(OnDrive("THEMES/SUNNY.BIN")), "sunny");
}

TEST_F(WebDriveTest, NoShippedDirectoryIsReported) {
  // The source directory is never created. That must give one message naming it, not an exception
  // or an empty list that would look like success.
  const std::vector<std::string> failures = CopyShippedFiles(Shipped("nothing"), root_.path(), {"THEMES"});
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(Shipped("nothing").string()), std::string::npos) << failures[0];
}

TEST(WebStorageName, IsThePathFromTheRootInsideAKeptDirectoryOnly) {
  struct Case {
    const char* target;
    std::optional<std::string> name;
  };
  // The path is resolved before its first directory is compared: THEMES/../ICONS/LOGO.BIN lies in
  // ICONS and has no name, while ICONS/../THEMES/A.BIN becomes THEMES/A.BIN. The kept directory
  // itself has no name either, nor has a file directly under the root or one under another root.
  for (const Case& c :
       {Case{"/tarvo/THEMES/NIGHT.BIN", "THEMES/NIGHT.BIN"}, Case{"/tarvo/CONFIG/SYSTEM.BIN", "CONFIG/SYSTEM.BIN"},
        Case{"/tarvo/THEMES/SUB/A.BIN", "THEMES/SUB/A.BIN"}, Case{"/tarvo/ICONS/LOGO.BIN", std::nullopt},
        Case{"/tarvo/THEMES", std::nullopt}, Case{"/tarvo/NOTES.TXT", std::nullopt},
        Case{"/elsewhere/THEMES/A.BIN", std::nullopt}, Case{"/tarvo/THEMES/../ICONS/LOGO.BIN", std::nullopt},
        Case{"/tarvo/ICONS/../THEMES/A.BIN", "THEMES/A.BIN"}}) {
    EXPECT_EQ(KeptPath("/tarvo", {"CONFIG", "THEMES"}, c.target), c.name) << c.target;
  }
}

}  // namespace
}  // namespace tarvo
