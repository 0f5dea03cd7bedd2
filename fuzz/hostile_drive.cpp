/*
 * Builds a scratch drive from setup lines, records it, and later holds the disk against that
 * record. The constructor's order matters: the fixed entries come first, then the setup lines,
 * then the removal of links leading out of the run directory, and the snapshots last, so that they
 * show the drive just as the code under test will find it. The checks look at the disk afresh and
 * never update the records, so they can run at any time after that.
 */
#include "hostile_drive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <vector>

#include "fuzz_check.h"

namespace tarvo::fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::string_view kTemporaryPrefix = ".~tarvo.";

// A setup path's components; the harness itself never climbs or loops.
std::vector<std::string> HostComponents(std::string_view path) {
  std::vector<std::string> parts;
  for (const auto& part : fs::path(path)) {
    const std::string name = part.string();
    // Dropping "/" matters as much as dropping "..": appending an absolute part to a path would
    // replace the drive by it. "/../a/./b" gives a and b.
    if (!name.empty() && name != "." && name != ".." && name != "/") parts.push_back(name);
  }
  return parts;
}

// The host path for a setup entry, its directories made as needed, or
// nothing when the way there is not plain directories (the harness must
// never write through a link).
std::optional<fs::path> SetupPath(const fs::path& drive, std::string_view path) {
  const std::vector<std::string> parts = HostComponents(path);
  fs::path at = drive;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    at /= parts[i];
    struct stat info {};
    // lstat does not follow links, so a link to a directory is refused here like a plain file.
    // Only the parents are looked at; what already lies at the last component is for the caller to
    // handle.
    if (::lstat(at.c_str(), &info) != 0) {
      std::error_code error;
      if (!fs::create_directory(at, error)) return std::nullopt;
    } else if (!S_ISDIR(info.st_mode)) {
      return std::nullopt;
    }
  }
  // A path with no components left, such as "..", names the drive itself.
  if (!parts.empty()) at /= parts.back();
  return at;
}

void WriteHostFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What a drive that leaks would most likely touch: names like its own.
void MakeSentinel(const fs::path& sentinel) {
  fs::create_directories(sentinel / "THEMES");
  fs::create_directories(sentinel / "sub");
  WriteHostFile(sentinel / "SECRET.TXT", "keep out");
  WriteHostFile(sentinel / "THEMES" / "DEFAULT.BIN", std::string(68, '\7'));
  WriteHostFile(sentinel / "sub" / "deep.bin", "deep");
}

bool StartsHidden(const fs::path& relative) {
  // One dotted component anywhere is enough: "THEMES/.x/a" is hidden because of its middle part.
  return std::any_of(relative.begin(), relative.end(),
                     [](const fs::path& part) { return part.string().starts_with('.'); });
}

}  // namespace

int Number(std::string_view text) {
  int value = 0;
  // Bad text is no error: "12x" gives 12, while "x" or a number too large for an int leaves 0. A
  // minus sign is accepted.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::pair<std::string_view, std::string_view> Split(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  // Just one space is dropped, so a path may contain spaces or begin with one.
  return {line.substr(0, space), line.substr(space + 1)};
}

bool Inside(const fs::path& root, const fs::path& path) {
  // Whole components are compared, so /a/bc is not inside /a/b, while a root is inside itself.
  // Links and ".." are not resolved here; callers pass resolved paths where that matters.
  const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

HostileDrive::HostileDrive(FuzzInput& input, std::size_t maxLines, std::size_t& lines)
    : run_(scratch_.path()),
      realRun_(fs::canonical(run_)),
      drive_(run_ / "drive"),
      sentinel_(run_ / "sentinel"),
      workingDir_(drive_) {
  fs::create_directory(drive_);
  MakeSentinel(sentinel_);
  // Made before the setup lines run, so a "file" or "link" line with the same path cannot take its
  // place.
  WriteHostFile(programFile(), "");
  // The count goes up before it is compared: starting at 0 with a maximum of 60, at most 59 lines
  // are read, "---" included. Whatever follows stays in the input for the caller.
  while (!input.Empty() && ++lines < maxLines) {
    const std::string_view line = input.Line();
    if (line == "---") break;
    RunSetupLine(line);
  }
  // Must come before the snapshots, or a dropped link could be recorded as a hidden entry and then
  // be found missing.
  DropLinksLeavingTheRun();
  sentinelSnapshot_ = SnapshotTree(sentinel_);
  initial_ = SnapshotTree(drive_);
  for (const auto& [key, entry] : initial_) {
    if (IsHiddenEntry(key, entry)) hidden_.insert(key);
  }
}

void HostileDrive::CheckBoundary() const {
  FUZZ_CHECK(SnapshotTree(sentinel_) == sentinelSnapshot_);
  // The sentinel's snapshot cannot show a stray file next to it, so the names in the run directory
  // are compared as well.
  std::set<std::string> beside;
  for (const auto& entry : fs::directory_iterator(run_)) beside.insert(entry.path().filename().string());
  FUZZ_CHECK((beside == std::set<std::string>{"drive", "sentinel"}));
  // Each hidden key was taken from initial_, so at() finds it.
  for (const std::string& key : hidden_) FUZZ_CHECK(LookAt(drive_ / key) == initial_.at(key));
}

void HostileDrive::CheckNoTemporariesLeft() const {
  for (const auto& [key, entry] : SnapshotTree(drive_)) {
    // The input may lay out files with this prefix itself; those are in initial_ and do not count
    // as leftovers.
    FUZZ_CHECK(initial_.contains(key) || !fs::path(key).filename().string().starts_with(kTemporaryPrefix));
  }
}

// Links that could lead out of the scratch directories are not made at
// all: only what the drive itself may reach is at stake.
void HostileDrive::DropLinksLeavingTheRun() const {
  // Other links may have resolved through the one just dropped, so the walk starts again after a
  // removal and ends after a pass that drops nothing.
  for (bool dropped = true; dropped;) {
    dropped = false;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(drive_, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
      if (!it->is_symlink()) continue;
      const fs::path target = fs::weakly_canonical(it->path(), error);
      // A link that loops leads nowhere at all, which the drive must cope with.
      if (error.value() == ELOOP) {
        error.clear();
        continue;
      }
      // The target has its links resolved, so it is compared with realRun_; against run_, a
      // scratch directory itself reached through a link would make targets inside it look foreign.
      if (error || !Inside(realRun_, target)) {
        fs::remove(it->path(), error);
        dropped = true;
        break;
      }
    }
  }
}

void HostileDrive::RunSetupLine(std::string_view line) {
  auto [verb, rest] = Split(line);
  if (verb == "file") {
    const auto [size, path] = Split(rest);
    if (const auto at = SetupPath(drive_, path)) {
      // A negative size turns into a huge unsigned one and is capped: "file -1 A" makes 4096
      // bytes, "file x A" an empty file.
      std::string bytes(std::min<std::size_t>(Number(size), kMaxFileBytes), 0);
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
      std::error_code error;
      // symlink_status sees the link itself, so even a dangling link counts as existing and is not
      // written through. A FIFO is skipped too; opening it for writing would wait for a reader.
      if (!fs::exists(fs::symlink_status(*at, error))) WriteHostFile(*at, bytes);
    }
  } else if (verb == "dir") {
    if (const auto at = SetupPath(drive_, rest)) {
      std::error_code error;
      fs::create_directory(*at, error);
    }
  } else if (verb == "fifo") {
    if (const auto at = SetupPath(drive_, rest)) ::mkfifo(at->c_str(), 0644);
  } else if (verb == "link") {
    const std::size_t arrow = rest.find(" -> ");
    if (arrow == std::string_view::npos) return;
    std::string target(rest.substr(arrow + 4));
    // "@/sentinel/sub" becomes the run directory's path followed by "/sentinel/sub". Other targets
    // are kept as written, so a relative one starts from the link's own directory.
    if (target.starts_with('@')) target = run_.string() + target.substr(1);
    if (const auto at = SetupPath(drive_, rest.substr(0, arrow))) {
      std::error_code error;
      fs::create_symlink(target, *at, error);
    }
  } else if (verb == "readonly") {
    if (const auto at = SetupPath(drive_, rest)) {
      struct stat info {};
      // chmod follows links, hence the test for one. The mask clears the three write bits: 0644
      // becomes 0444.
      if (::lstat(at->c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) ::chmod(at->c_str(), info.st_mode & 07555);
    }
  } else if (verb == "cwd") {
    // Only the path is stored: it need not exist or be a directory. A way there that is not plain
    // directories falls back to the drive's root.
    workingDir_ = rest == "@sentinel" ? sentinel_ : SetupPath(drive_, rest).value_or(drive_);
  }
}

// What the drive must leave alone, judged here from the host's side.
bool HostileDrive::IsHiddenEntry(const std::string& key, const TreeEntry& entry) const {
  if (key.empty()) return false;
  if (StartsHidden(key)) return true;
  // The name was judged first, so a dotted plain file is already hidden. What is left is visible
  // if plain, hidden if a FIFO or the like, and a link is judged by where it ends.
  if (S_ISREG(entry.mode) || S_ISDIR(entry.mode)) return false;
  if (!S_ISLNK(entry.mode)) return true;
  std::error_code error;
  const fs::path target = fs::canonical(drive_ / key, error);
  // canonical fails on dangling and looping links, which hides them. A link to "@/drive/THEMES"
  // stays visible if that directory exists, one to "@/sentinel" does not.
  if (error || !Inside(fs::canonical(drive_), target)) return true;
  const fs::file_status status = fs::status(target, error);
  return error || (!fs::is_regular_file(status) && !fs::is_directory(status));
}

}  // namespace tarvo::fuzz
