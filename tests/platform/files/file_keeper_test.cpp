// The host's file keeper sees every file the drive writes, whole and
// before it takes its target's place, and a refusal is the write's
// failure: the old file stays, in memory as in the keeper.
#include "tarvo/platform/files/file_keeper.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// One call of the keeper, copied so that it can be checked after the write: the span it came with
// owns nothing.
struct Handed {
  fs::path target;
  std::string bytes;
  // Read from the disk during the call itself, so true means the target had not been replaced yet
  // when its new bytes were handed over.
  bool targetExistedWithOldContent = false;
};

class FileKeeperTest : public ::testing::Test {
 protected:
  // The old file is written before the keeper is set, so that write does not go through the
  // recording keeper.
  void SetUp() override {
    fs::create_directories(root() / "THEMES");
    WriteWholeFileOrFail(root() / "THEMES/OLD.BIN", "old");
    SetFileKeeper([this](const fs::path& target, std::span<const std::uint8_t> bytes) {
      handed_.push_back({target, std::string(bytes.begin(), bytes.end()), test::HostFileText(target) == "old"});
      return answer_;
    });
  }
  // The keeper holds this fixture's address and is set outside it, so it must go before the
  // fixture does; a later write would otherwise call into a dead object.
  void TearDown() override { SetFileKeeper(nullptr); }

  const fs::path& root() const { return dir_.path(); }
  // An ASSERT here ends only this helper, not the test or SetUp that called it.
  static void WriteWholeFileOrFail(const fs::path& file, std::string_view text) {
    std::string error;
    ASSERT_TRUE(WriteWholeFile(file, Bytes(text), error)) << error;
  }
  // A view of the text, not a copy: the text must live until the write is done, as literals do.
  static std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  DosDrive NewDrive() const { return DosDrive(root(), root(), root() / "THEMEEDIT"); }
  std::vector<std::string> HostNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root() / "THEMES")) names.push_back(entry.path().filename());
    return names;
  }

  std::vector<Handed> handed_;
  // What the keeper answers: 0 accepts the file, an errno value refuses it.
  int answer_ = 0;

 private:
  test::TempDir dir_;
};

TEST_F(FileKeeperTest, ACreatedFileIsHandedOverWholeBeforeItReplacesTheOldOne) {
  handed_.clear();
  DosDrive drive = NewDrive();
  DosFile file(drive);
  ASSERT_TRUE(file.Create("THEMES\\OLD.BIN"));
  ASSERT_EQ(file.Write(Bytes("new ")), 4u);
  ASSERT_EQ(file.Write(Bytes("content")), 7u);
  ASSERT_TRUE(file.Close());

  ASSERT_EQ(handed_.size(), 1u);
  EXPECT_EQ(handed_[0].target, root() / "THEMES/OLD.BIN");
  EXPECT_EQ(handed_[0].bytes, "new content");
  EXPECT_TRUE(handed_[0].targetExistedWithOldContent) << "handed over only after the old file was replaced";
  EXPECT_EQ(test::HostFileText(root() / "THEMES/OLD.BIN"), "new content");
}

TEST_F(FileKeeperTest, ARefusedFileFailsTheWriteAndLeavesTheOldOne) {
  for (const int refusal : {ENOSPC, EACCES, EIO}) {
    SCOPED_TRACE(refusal);
    answer_ = refusal;
    // A new drive for each refusal, so a pending error can only come from this round.
    DosDrive drive = NewDrive();
    {
      DosFile file(drive);
      ASSERT_TRUE(file.Create("THEMES\\OLD.BIN"));
      ASSERT_EQ(file.Write(Bytes("new")), 3u);
      EXPECT_FALSE(file.Close());
    }
    EXPECT_NE(drive.TakePendingError(), kDosOk);
    EXPECT_EQ(test::HostFileText(root() / "THEMES/OLD.BIN"), "old");
    // A new name refused leaves no file behind either, nor a temporary one.
    DosFile fresh(drive);
    ASSERT_TRUE(fresh.Create("THEMES\\NEW.BIN"));
    // Nothing was written to it, yet an empty new file is handed over at its close as well, and
    // refused.
    EXPECT_FALSE(fresh.Close());
    EXPECT_EQ(HostNames(), std::vector<std::string>{"OLD.BIN"});
  }
}

TEST_F(FileKeeperTest, AFileChangedInPlaceIsHandedOverAtItsClose) {
  handed_.clear();
  DosDrive drive = NewDrive();
  {
    DosFile file(drive);
    ASSERT_TRUE(file.Open("THEMES\\OLD.BIN", OpenMode::kReadWrite));
    // One byte over the start of "old" makes "nld": the keeper must get the whole file, not just
    // the byte that changed.
    ASSERT_EQ(file.Write(Bytes("n")), 1u);
    EXPECT_TRUE(handed_.empty()) << "nothing before the close";
    ASSERT_TRUE(file.Close());
  }
  ASSERT_EQ(handed_.size(), 1u);
  EXPECT_EQ(handed_[0].target, root() / "THEMES/OLD.BIN");
  EXPECT_EQ(handed_[0].bytes, "nld");

  // Opened but not written, or only read: nothing to keep.
  {
    DosFile file(drive);
    ASSERT_TRUE(file.Open("THEMES\\OLD.BIN", OpenMode::kReadWrite));
    ASSERT_TRUE(file.Close());
  }
  // Still the one from before: a close without a write calls no keeper.
  EXPECT_EQ(handed_.size(), 1u);

  answer_ = ENOSPC;
  DosFile file(drive);
  ASSERT_TRUE(file.Open("THEMES\\OLD.BIN", OpenMode::kReadWrite));
  ASSERT_EQ(file.Write(Bytes("o")), 1u);
  EXPECT_FALSE(file.Close()) << "a change the keeper refused is no success";
  EXPECT_EQ(drive.TakePendingError(), kDosDiskWriteError);
}

TEST_F(FileKeeperTest, WithoutAKeeperNothingIsHandedOver) {
  SetFileKeeper(nullptr);
  handed_.clear();
  // Having no keeper is no refusal: the write must still succeed.
  WriteWholeFileOrFail(root() / "THEMES/OLD.BIN", "again");
  EXPECT_TRUE(handed_.empty());
  EXPECT_FALSE(HasFileKeeper());
}

}  // namespace
}  // namespace tarvo
