// Whole-file reads take a buffer of the size the file has, yet read a file
// whole that holds more than its size says (as the kernel's own files do,
// which report none) up to the limit, and refuse it past the limit. A
// write into a drive goes only where the drive would write: through no
// link, into no dot-file or dot-directory.
#include "tarvo/platform/files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/host_files.h"

namespace tarvo {
namespace {

TEST(WholeFile, AFileHoldingMoreThanItsSizeIsReadOnToTheLimit) {
  const std::filesystem::path status = "/proc/self/status";
  std::error_code error;
  ASSERT_EQ(std::filesystem::file_size(status, error), 0u) << "the kernel reports no size";

  std::vector<std::uint8_t> bytes;
  std::string message;
  ASSERT_TRUE(ReadWholeFile(status, 1 << 16, bytes, message)) << message;
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_TRUE(text.starts_with("Name:")) << text;
  EXPECT_NE(text.find("\nPid:"), std::string::npos) << text;

  EXPECT_FALSE(ReadWholeFile(status, 8, bytes, message));
  EXPECT_EQ(message, "/proc/self/status: the file grew past the 8 bytes it may have");
}

TEST(WholeFileInside, WritesOnlyWhereTheDriveWouldAndNeverThroughALink) {
  namespace fs = std::filesystem;
  const test::TempDir root;
  const test::TempDir outside;
  std::ofstream(outside.path() / "SYSTEM.BIN") << "outside";
  fs::create_directories(root.path() / "CONFIG");
  fs::create_directories(root.path() / ".hidden");
  fs::create_directory_symlink(outside.path(), root.path() / "OUT");
  fs::create_symlink(outside.path() / "SYSTEM.BIN", root.path() / "CONFIG/LINK.BIN");
  const std::vector<std::uint8_t> bytes{'n', 'e', 'w'};
  struct Refused {
    const char* target;
    const char* why;
  };
  std::vector<Refused> refused{{"CONFIG/LINK.BIN", "a symbolic link"},
                               {"OUT/SYSTEM.BIN", "a symbolic link or no directory on the way"},
                               {".hidden/SYSTEM.BIN", "not a file of the drive"},
                               {"CONFIG/.SYSTEM.BIN", "not a file of the drive"}};
  // Where the host makes FIFOs (node's file system does not, though it
  // says it did).
  if (::mkfifo((root.path() / "CONFIG/PIPE.BIN").c_str(), 0644) == 0 && fs::is_fifo(root.path() / "CONFIG/PIPE.BIN")) {
    refused.push_back({"CONFIG/PIPE.BIN", "not a regular file"});
  }
  for (const Refused& c : refused) {
    std::string error;
    const fs::path target = root.path() / c.target;
    EXPECT_FALSE(WriteWholeFileInside(root.path(), target, bytes, error)) << c.target;
    EXPECT_EQ(error, "cannot write " + target.string() + ": " + c.why);
  }
  std::string error;
  EXPECT_FALSE(WriteWholeFileInside(root.path(), outside.path() / "SYSTEM.BIN", bytes, error));
  EXPECT_EQ(test::HostFileText(outside.path() / "SYSTEM.BIN"), "outside");
  EXPECT_TRUE(fs::is_symlink(root.path() / "CONFIG/LINK.BIN"));
  EXPECT_FALSE(fs::exists(root.path() / ".hidden/SYSTEM.BIN"));

  for (int round = 0; round < 2; ++round) {  // made, then replaced
    EXPECT_TRUE(WriteWholeFileInside(root.path(), root.path() / "CONFIG/SYSTEM.BIN", bytes, error)) << error;
    EXPECT_EQ(test::HostFileText(root.path() / "CONFIG/SYSTEM.BIN"), "new");
  }
}

}  // namespace
}  // namespace tarvo
