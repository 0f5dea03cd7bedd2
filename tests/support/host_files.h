#pragma once
// The whole of a host file, for tests that look at what was written. A
// file that cannot be read gives nothing.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvo::test {

std::vector<std::uint8_t> HostFileBytes(const std::filesystem::path& file);
std::string HostFileText(const std::filesystem::path& file);
// The same once the file is there, or when the timeout has passed.
std::vector<std::uint8_t> HostFileBytesOnceThere(const std::filesystem::path& file, std::chrono::milliseconds timeout);
// The same for a file that must be there: the test fails when it cannot be
// read.
std::vector<std::uint8_t> ExistingHostFileBytes(const std::filesystem::path& file);

}  // namespace tarvo::test
