#pragma once
// Whole-file reads, and writes that replace their target only once the new
// content is complete, so a failure never leaves half a file behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarvo {

bool ReadFileBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes,
                   std::string& error);

// Lets write fill a fresh file beside target, then renames it over target.
// The partial file is removed when write or the rename fails.
using FileWriter = std::function<bool(const std::filesystem::path& file, std::string& error)>;
bool ReplaceFile(const std::filesystem::path& target, const FileWriter& write, std::string& error);

bool ReplaceFileBytes(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      std::string& error);

}  // namespace tarvo
