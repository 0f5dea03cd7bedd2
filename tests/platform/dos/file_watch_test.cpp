// Marks of files a caller keeps: given only for plain files reached
// without a link through a file name, kept through what does not change
// the file (reading it, other directories changing), lost at a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/platform/dos/dos_drive.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

class FileWatchTest : public ::testing::Test {
 protected:
  FileWatchTest() {
    Write("ICONS/LOGO.BIN", "logo");
    Write("ICONS/OTHER.BIN", "other");
    fs::create_directories(root() / "THEMES");
    fs::create_symlink("LOGO.BIN", root() / "ICONS" / "LINKED.BIN");
  }
  const fs::path& root() const { return dir_.path(); }
  void Write(const fs::path& relative, std::string_view content) const {
    fs::create_directories((root() / relative).parent_path());
    std::ofstream(root() / relative, std::ios::binary) << content;
  }

  test::TempDir dir_;
  DosDrive drive_{root(), root(), root() / "THEMEEDIT"};
};

TEST_F(FileWatchTest, OnlyAPlainFileNamedWithoutALinkIsMarked) {
  EXPECT_TRUE(drive_.WatchFile("C:\\ICONS\\LOGO.BIN"));
  EXPECT_TRUE(drive_.WatchFile("c:\\icons\\logo.bin"));
  for (const char* path : {"C:\\ICONS", "C:\\ICONS\\", "C:\\ICONS\\LOGO.BIN\\", "C:\\ICONS\\MISSING.BIN",
                           "C:\\NOWHERE\\LOGO.BIN", "C:\\ICONS\\LINKED.BIN", "A:\\LOGO.BIN"}) {
    EXPECT_FALSE(drive_.WatchFile(path)) << path;
  }
  EXPECT_EQ(drive_.TakePendingError(), kDosOk);
}

TEST_F(FileWatchTest, WhatLeavesTheFileAsItWasKeepsTheMark) {
  const std::optional<FileMark> mark = drive_.WatchFile("C:\\ICONS\\LOGO.BIN");
  ASSERT_TRUE(mark);
  EXPECT_TRUE(drive_.Unchanged(*mark));
  // Reading it, through the drive and on the host.
  DosFile file(drive_);
  ASSERT_TRUE(file.Open("C:\\ICONS\\LOGO.BIN", OpenMode::kReadOnly));
  std::vector<std::uint8_t> bytes(4);
  EXPECT_EQ(file.Read(bytes), 4u);
  ASSERT_TRUE(file.Close());
  std::ifstream(root() / "ICONS" / "LOGO.BIN").get();
  // A theme saved, a directory listed.
  ASSERT_TRUE(file.Create("C:\\THEMES\\NEW.BIN"));
  EXPECT_EQ(file.Write(bytes), 4u);
  ASSERT_TRUE(file.Close());
  Write("THEMES/HOST.BIN", "theme");
  DirectorySearch rec;
  drive_.FindFirst("C:\\ICONS\\*.*", 0, rec);
  // Marking it again.
  EXPECT_TRUE(drive_.WatchFile("C:\\ICONS\\LOGO.BIN"));
  EXPECT_TRUE(drive_.Unchanged(*mark));
}

TEST_F(FileWatchTest, ANewerMarkHoldsWhereTheOlderIsLost) {
  const std::optional<FileMark> before = drive_.WatchFile("C:\\ICONS\\LOGO.BIN");
  ASSERT_TRUE(before);
  Write("ICONS/LOGO.BIN", "LOGO");
  EXPECT_FALSE(drive_.Unchanged(*before));
  const std::optional<FileMark> after = drive_.WatchFile("C:\\ICONS\\LOGO.BIN");
  ASSERT_TRUE(after);
  EXPECT_TRUE(drive_.Unchanged(*after));
  EXPECT_FALSE(drive_.Unchanged(*before)) << "a lost mark stays lost";
  Write("ICONS/OTHER.BIN", "OTHER");
  EXPECT_FALSE(drive_.Unchanged(*after)) << "another file of its directory written";
}

}  // namespace
}  // namespace tarvo
