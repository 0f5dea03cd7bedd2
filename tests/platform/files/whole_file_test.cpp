// Whole-file reads take a buffer of the size the file has, yet read a file
// whole that holds more than its size says (as the kernel's own files do,
// which report none) up to the limit, and refuse it past the limit.
#include "tarvo/platform/files/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace tarvo
