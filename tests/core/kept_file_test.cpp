// A kept file: read once and handed out again while the drive reports it
// unchanged, read again after any change.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "support/headless_run.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {
namespace {

const std::vector<std::uint8_t> kFirst = {1, 2, 3, 4};
const std::vector<std::uint8_t> kSecond = {5, 6, 7, 8};

std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// Every file handle of the drive taken, so that nothing can be opened.
std::vector<std::unique_ptr<DosFile>> TakeEveryHandle() {
  std::vector<std::unique_ptr<DosFile>> files;
  for (int i = 0; i < DosDrive::kMaxOpenFiles; ++i) {
    files.push_back(std::make_unique<DosFile>(Dos()));
    EXPECT_TRUE(files.back()->Open("C:\\OTHER.BIN", OpenMode::kReadOnly));
  }
  return files;
}

TEST(KeptFile, IsNotReadAgainWhileUnchangedAndIsAfterAChange) {
  HeadlessRun run;
  run.WriteFile("DATA.BIN", kFirst);
  run.WriteFile("OTHER.BIN", {});
  EXPECT_EQ(run.Run([&] {
    KeptFile kept;
    EXPECT_EQ(Copy(kept.Read("C:\\DATA.BIN", 4)), kFirst);
    {
      // No file can be opened now: only a kept copy can be read.
      const auto handles = TakeEveryHandle();
      EXPECT_EQ(Copy(kept.Read("C:\\DATA.BIN", 4)), kFirst);
      run.WriteFile("DATA.BIN", kSecond);
      EXPECT_TRUE(kept.Read("C:\\DATA.BIN", 4).empty()) << "read again, and the open failed";
    }
    EXPECT_EQ(Copy(kept.Read("C:\\DATA.BIN", 4)), kSecond);
  }),
            0);
}

TEST(KeptFile, AnotherPathOrSizeIsReadAfresh) {
  HeadlessRun run;
  run.WriteFile("DATA.BIN", kFirst);
  run.WriteFile("OTHER.BIN", kSecond);
  EXPECT_EQ(run.Run([&] {
    KeptFile kept;
    EXPECT_EQ(Copy(kept.Read("C:\\DATA.BIN", 4)), kFirst);
    EXPECT_EQ(Copy(kept.Read("C:\\OTHER.BIN", 4)), kSecond);
    EXPECT_TRUE(kept.Read("C:\\OTHER.BIN", 3).empty()) << "a file of 4 bytes read as one of 3";
    EXPECT_TRUE(kept.Read("C:\\MISSING.BIN", 4).empty());
    EXPECT_EQ(Copy(kept.Read("C:\\DATA.BIN", 4)), kFirst);
  }),
            0);
}

}  // namespace
}  // namespace tarvo::test
