/*
 * Reads whole files through stream-buffer iterators, which skip no whitespace; a stream that did
 * not open yields an empty result.
 */
#include "support/host_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace tarvo::test {

std::vector<std::uint8_t> HostFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string HostFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> HostFileBytesOnceThere(const std::filesystem::path& file, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Polls every 50 ms for the name to appear; a timeout is not reported, it just lets the read
  // below return an empty vector.
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return HostFileBytes(file);
}

std::vector<std::uint8_t> ExistingHostFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // EXPECT, because ASSERT's bare return does not compile in a function that returns a value.
  EXPECT_TRUE(in) << "cannot read " << file;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tarvo::test
