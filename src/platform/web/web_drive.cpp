/*
 * Fills the drive from the shipped directory and decides which written files have a name in the
 * browser's storage. Both functions go by the first component of the path relative to the root,
 * compared exactly, case included.
 */
#include "tarvo/platform/web/web_drive.h"

#include <cstdint>
#include <iterator>
#include <system_error>

#include "tarvo/platform/files/whole_file.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Far above any icon or theme.
constexpr std::uintmax_t kMaxShippedBytes = 1 << 20;

}  // namespace

std::vector<std::string> CopyShippedFiles(const fs::path& shipped, const fs::path& root,
                                          const std::set<std::string>& kept) {
  std::vector<std::string> failures;
  std::error_code error;
  for (fs::recursive_directory_iterator it(shipped, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from error, which ends the walk: one entry that cannot be examined must not stop
    // the rest.
    std::error_code unseen;
    if (!it->is_regular_file(unseen)) continue;
    const fs::path relative = it->path().lexically_relative(shipped);
    const fs::path target = root / relative;
    if (kept.contains(relative.begin()->string()) && fs::exists(target, unseen)) continue;
    std::error_code made;
    fs::create_directories(target.parent_path(), made);
    std::string why = made ? target.parent_path().string() + ": " + made.message() : std::string();
    std::vector<std::uint8_t> bytes;
    if (made || !ReadWholeFile(it->path(), kMaxShippedBytes, bytes, why) || !WriteWholeFile(target, bytes, why)) {
      failures.push_back(why);
    }
  }
  // An error in opening or advancing the walk ends it early; files copied by then stay.
  if (error) failures.push_back(shipped.string() + ": " + error.message());
  return failures;
}

std::optional<std::string> KeptPath(const fs::path& root, const std::set<std::string>& kept, const fs::path& target) {
  const fs::path relative = target.lexically_normal().lexically_relative(root.lexically_normal());
  // With root /c, the target /c/THEMES/A.BIN gives two components and goes on, while /c/A.BIN
  // gives one and lies in no directory.
  if (relative.empty() || std::distance(relative.begin(), relative.end()) < 2) return std::nullopt;
  if (!kept.contains(relative.begin()->string())) return std::nullopt;
  return relative.generic_string();
}

}  // namespace tarvo
