/*
 * Reads whole files and replaces files by way of a partial file beside the target.
 * ReplaceFileBytes supplies a writer that dumps a byte span; ReplaceFile picks the partial name,
 * runs the writer on it and renames the result over the target. Until that rename the old target
 * stays as it was. Failures come back as false with a message rather than as file system
 * exceptions.
 */
#include "tarvo-icon/safe_file.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace tarvo {
namespace {

// A hidden name in the target's own directory, so the final rename stays on
// one file system and is atomic.
std::filesystem::path PartialFileFor(const std::filesystem::path& target) {
  // The random tag makes it unlikely that two runs replacing the same target share a partial file.
  std::random_device random;
  const std::string tag = std::to_string(random()) + std::to_string(random());
  return target.parent_path() / ("." + target.filename().string() + ".partial-" + tag);
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  std::error_code status;
  if (!std::filesystem::exists(file, status)) {
    error = "cannot read " + file.string() + ": no such file";
    return false;
  }
  if (!std::filesystem::is_regular_file(file, status)) {
    error = "cannot read " + file.string() + ": not a regular file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  return true;
}

bool ReplaceFile(const std::filesystem::path& target, const FileWriter& write, std::string& error) {
  const std::filesystem::path partial = PartialFileFor(target);
  std::error_code status;
  bool done = write(partial, error);
  if (done) {
    std::filesystem::rename(partial, target, status);
    if (status) {
      error = "cannot write " + target.string() + ": " + status.message();
      done = false;
    }
  }
  // The message is already set by now, so a failed removal is ignored; a partial file that was
  // never created is no error either.
  if (!done) std::filesystem::remove(partial, status);
  return done;
}

bool ReplaceFileBytes(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      std::string& error) {
  return ReplaceFile(
      target,
      [&](const std::filesystem::path& file, std::string& writeError) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a write that fails only then, as on a full disk, still
        // shows in the test below and stops the rename.
        out.close();
        if (!out) {
          // The message names the target, not the partial file, whose name the user never chose.
          writeError = "cannot write " + target.string();
          return false;
        }
        return true;
      },
      error);
}

}  // namespace tarvo
