#pragma once
// A drive over a scratch host directory laid out by a fuzzer's input, for
// the targets that run the drive, the file dialog or the whole editor over
// it, and the promise every one of them checks: nothing outside the drive
// changes, and no entry the drive hides is touched.
//
// Setup lines, up to a line "---" (host paths are relative to the drive,
// '/'-separated):
//   file SIZE PATH    dir PATH    fifo PATH    readonly PATH    cwd PATH
//   link PATH -> TARGET   (a TARGET starting with '@' is absolute, '@'
//                          standing for the directory that holds the drive
//                          and the sentinel)
// Beside the drive lies a sentinel directory whose names are like the
// drive's own, what a drive that leaks would most likely touch.
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_input.h"
#include "support/headless_run.h"
#include "tree_snapshot.h"

namespace tarvo::fuzz {

using Snapshot = std::map<std::string, TreeEntry>;

int Number(std::string_view text);
// The first word of a line and the rest after one space.
std::pair<std::string_view, std::string_view> Split(std::string_view line);
bool Inside(const std::filesystem::path& root, const std::filesystem::path& path);

class HostileDrive {
 public:
  // Lays out the drive from the input's setup lines, at most maxLines of
  // them (counted in lines, which goes on counting the lines after).
  HostileDrive(FuzzInput& input, std::size_t maxLines, std::size_t& lines);
  HostileDrive(const HostileDrive&) = delete;
  HostileDrive& operator=(const HostileDrive&) = delete;

  const std::filesystem::path& drive() const { return drive_; }
  const std::filesystem::path& workingDir() const { return workingDir_; }
  // The program file, at the drive's root.
  std::filesystem::path programFile() const { return drive_ / "THEMEEDIT"; }
  // The drive as it was laid out.
  const Snapshot& initial() const { return initial_; }

  // The promise, checked now: the sentinel is as it was, byte for byte,
  // nothing new appeared beside the drive and the sentinel, and every
  // hidden entry of the layout (dot-files and what lies in dot-directories,
  // FIFOs, links that leave the drive or lead nowhere or to no plain file or
  // directory) is as it was.
  void CheckBoundary() const;
  // Once whatever wrote into the drive is gone: no temporary file of a
  // replacement is left in it.
  void CheckNoTemporariesLeft() const;

 private:
  void RunSetupLine(std::string_view line);
  void DropLinksLeavingTheRun() const;
  bool IsHiddenEntry(const std::string& key, const TreeEntry& entry) const;

  test::TempDir scratch_;
  std::filesystem::path run_;  // holds the drive and the sentinel, and nothing else
  std::filesystem::path realRun_;
  std::filesystem::path drive_;
  std::filesystem::path sentinel_;
  std::filesystem::path workingDir_;
  Snapshot sentinelSnapshot_;
  Snapshot initial_;
  std::set<std::string> hidden_;
};

}  // namespace tarvo::fuzz
