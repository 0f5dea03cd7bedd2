// The drive over a scratch host directory. The input is a script: lines
// that lay out host entries of any name (files, directories, FIFOs, links
// anywhere, read-only bits, the working directory), then "---", then DOS
// operations. After every operation:
// - nothing outside the drive changed: the sentinel directory beside it is
//   as it was, byte for byte, and nothing new appeared beside the two;
// - no entry the drive hides (dot-files and what lies in dot-directories,
//   FIFOs, links that leave the drive or lead nowhere or to no plain file
//   or directory) was written, replaced or removed;
// - every DOS name shown is an upper-case 8.3 name, every host path the
//   drive names lies inside it, and every error is a DOS code;
// and once the drive is gone, no temporary file of it is left behind.
//
// Setup lines (host paths are relative to the drive, '/'-separated):
//   file SIZE PATH    dir PATH    fifo PATH    readonly PATH    cwd PATH
//   link PATH -> TARGET   (a TARGET starting with '@' is absolute, '@'
//                          standing for the directory that holds the drive
//                          and the sentinel)
// Operation lines ("$k" in a DOS path is the k-th name the last find gave):
//   md P   cd P   pwd N   free N   host P   find ATTR P
//   open SLOT r|w P   create SLOT P   write SLOT TEXT   read SLOT COUNT
//   size SLOT   close SLOT   drop SLOT
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "support/headless_run.h"
#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/dos/dos_names.h"
#include "tree_snapshot.h"

namespace {

using namespace tarvo;
namespace fs = std::filesystem;
using Snapshot = std::map<std::string, fuzz::TreeEntry>;

constexpr std::size_t kMaxLines = 200;
constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::size_t kSlots = DosDrive::kMaxOpenFiles + 4;
constexpr std::string_view kTemporaryPrefix = ".~tarvo.";

struct Place {
  fs::path run;  // holds the drive and the sentinel, and nothing else
  fs::path drive;
  fs::path sentinel;
  fs::path realRun;  // run with every link resolved
};

int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The first word of a line and the rest after one space.
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

// A setup path's components; the harness itself never climbs or loops.
std::vector<std::string> HostComponents(std::string_view path) {
  std::vector<std::string> parts;
  for (const auto& part : fs::path(path)) {
    const std::string name = part.string();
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
    if (::lstat(at.c_str(), &info) != 0) {
      std::error_code error;
      if (!fs::create_directory(at, error)) return std::nullopt;
    } else if (!S_ISDIR(info.st_mode)) {
      return std::nullopt;
    }
  }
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

bool Inside(const fs::path& root, const fs::path& path) {
  const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// Links that could lead out of the scratch directories are not made at
// all: only what the drive itself may reach is at stake.
void DropLinksLeavingTheRun(const Place& place) {
  for (bool dropped = true; dropped;) {
    dropped = false;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(place.drive, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_symlink()) continue;
      const fs::path target = fs::weakly_canonical(it->path(), error);
      // A link that loops leads nowhere at all, which the drive must cope with.
      if (error.value() == ELOOP) {
        error.clear();
        continue;
      }
      if (error || !Inside(place.realRun, target)) {
        fs::remove(it->path(), error);
        dropped = true;
        break;
      }
    }
  }
}

void RunSetupLine(const Place& place, std::string_view line, fs::path& workingDir) {
  auto [verb, rest] = Split(line);
  if (verb == "file") {
    const auto [size, path] = Split(rest);
    if (const auto at = SetupPath(place.drive, path)) {
      std::string bytes(std::min<std::size_t>(Number(size), kMaxFileBytes), 0);
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
      std::error_code error;
      if (!fs::exists(fs::symlink_status(*at, error))) WriteHostFile(*at, bytes);
    }
  } else if (verb == "dir") {
    if (const auto at = SetupPath(place.drive, rest)) {
      std::error_code error;
      fs::create_directory(*at, error);
    }
  } else if (verb == "fifo") {
    if (const auto at = SetupPath(place.drive, rest)) ::mkfifo(at->c_str(), 0644);
  } else if (verb == "link") {
    const std::size_t arrow = rest.find(" -> ");
    if (arrow == std::string_view::npos) return;
    std::string target(rest.substr(arrow + 4));
    if (target.starts_with('@')) target = place.run.string() + target.substr(1);
    if (const auto at = SetupPath(place.drive, rest.substr(0, arrow))) {
      std::error_code error;
      fs::create_symlink(target, *at, error);
    }
  } else if (verb == "readonly") {
    if (const auto at = SetupPath(place.drive, rest)) {
      struct stat info {};
      if (::lstat(at->c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) ::chmod(at->c_str(), info.st_mode & 07555);
    }
  } else if (verb == "cwd") {
    workingDir = rest == "@sentinel" ? place.sentinel : SetupPath(place.drive, rest).value_or(place.drive);
  }
}

bool StartsHidden(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(),
                     [](const fs::path& part) { return part.string().starts_with('.'); });
}

// What the drive must leave alone, judged here from the host's side.
bool IsHiddenEntry(const Place& place, const std::string& key, const fuzz::TreeEntry& entry) {
  if (key.empty()) return false;
  if (StartsHidden(key)) return true;
  if (S_ISREG(entry.mode) || S_ISDIR(entry.mode)) return false;
  if (!S_ISLNK(entry.mode)) return true;
  std::error_code error;
  const fs::path target = fs::canonical(place.drive / key, error);
  if (error || !Inside(fs::canonical(place.drive), target)) return true;
  const fs::file_status status = fs::status(target, error);
  return error || (!fs::is_regular_file(status) && !fs::is_directory(status));
}

class DriveSession {
 public:
  DriveSession(const Place& place, const fs::path& workingDir)
      : place_(place),
        drive_(place.drive, workingDir, place.drive / "THEMEEDIT"),
        root_(fs::canonical(place.drive)),
        sentinel_(fuzz::SnapshotTree(place.sentinel)),
        initial_(fuzz::SnapshotTree(place.drive)) {
    for (const auto& [key, entry] : initial_) {
      if (IsHiddenEntry(place, key, entry)) hidden_.insert(key);
    }
    CheckDirectoryName(drive_.CurrentDirectory(0));
  }

  void Run(std::string_view line) {
    const auto [verb, rest] = Split(line);
    if (verb == "md") {
      drive_.MakeDirectory(Expand(rest));
    } else if (verb == "cd") {
      drive_.ChangeDirectory(Expand(rest));
      CheckDirectoryName(drive_.CurrentDirectory(0));
    } else if (verb == "pwd") {
      const int number = Number(rest);
      const std::string dir = drive_.CurrentDirectory(number);
      FUZZ_CHECK(dir.empty() == (number < 0 || number > 26));
      if (number == 0 || number == 3) CheckDirectoryName(dir);
    } else if (verb == "free") {
      const int number = Number(rest);
      const std::int64_t free = drive_.FreeSpace(number);
      FUZZ_CHECK(free >= -1 && ((number == 0 || number == 3) || free == -1));
    } else if (verb == "host") {
      if (const auto host = drive_.HostPath(Expand(rest))) {
        std::error_code error;
        const fs::path real = fs::canonical(*host, error);
        FUZZ_CHECK(error || Inside(root_, real));
      }
    } else if (verb == "find") {
      const auto [attr, pattern] = Split(rest);
      Find(static_cast<std::uint8_t>(Number(attr)), Expand(pattern));
    } else {
      RunFileOperation(verb, rest);
    }
    FUZZ_CHECK(IsDosCode(drive_.TakePendingError()));
    CheckBoundary();
  }

  // Once the drive is gone: whatever it was writing is dropped.
  static void CheckNothingLeft(const Place& place, const Snapshot& initial) {
    for (const auto& [key, entry] : fuzz::SnapshotTree(place.drive)) {
      FUZZ_CHECK(initial.contains(key) || !fs::path(key).filename().string().starts_with(kTemporaryPrefix));
    }
  }
  const Snapshot& initial() const { return initial_; }

 private:
  static bool IsDosCode(int code) {
    // clang-format off
    static constexpr std::array kCodes = {kDosOk,          kDosFileNotFound,   kDosPathNotFound,
                                          kDosTooManyOpenFiles, kDosAccessDenied, kDosInvalidHandle,
                                          kDosInvalidDrive, kDosNoMoreFiles,   kDosDiskWriteError,
                                          kDosWriteProtected, kDosDriveNotReady, kDosHardwareFailure};
    // clang-format on
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
  }

  static void CheckDosName(const std::string& name) {
    FUZZ_CHECK(name.size() <= 12 && IsShortName(name) && UpperAscii(name) == name);
  }

  static void CheckDirectoryName(const std::string& dir) {
    FUZZ_CHECK(dir.starts_with("C:\\"));
    std::string_view rest = std::string_view(dir).substr(3);
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\\'), rest.size());
      CheckDosName(std::string(rest.substr(0, end)));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }

  std::string Expand(std::string_view path) const {
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '$' && i + 1 < path.size() && path[i + 1] >= '0' && path[i + 1] <= '9') {
        const auto k = static_cast<std::size_t>(path[++i] - '0');
        if (k < found_.size()) out += found_[k];
      } else {
        out += path[i];
      }
    }
    return out;
  }

  void Find(std::uint8_t attr, const std::string& pattern) {
    found_.clear();
    DirectorySearch search;
    for (drive_.FindFirst(pattern, attr, search); drive_.SearchError() == kDosOk; drive_.FindNext(search)) {
      if (search.name != "." && search.name != "..") CheckDosName(search.name);
      found_.push_back(search.name);
    }
    FUZZ_CHECK(IsDosCode(drive_.SearchError()));
  }

  DosFile& Slot(std::string_view text) {
    auto& file = files_[static_cast<std::size_t>(Number(text)) % kSlots];
    if (!file) file = std::make_unique<DosFile>(drive_);
    return *file;
  }

  // The operations may fail as they will: what is checked is the drive's
  // boundary, after each of them.
  void RunFileOperation(std::string_view verb, std::string_view rest) {
    const auto [slot, argument] = Split(rest);
    if (verb == "open") {
      const auto [mode, path] = Split(argument);
      static_cast<void>(Slot(slot).Open(Expand(path), mode == "w" ? OpenMode::kReadWrite : OpenMode::kReadOnly));
    } else if (verb == "create") {
      static_cast<void>(Slot(slot).Create(Expand(argument)));
    } else if (verb == "write") {
      const std::vector<std::uint8_t> bytes(argument.begin(), argument.end());
      FUZZ_CHECK(Slot(slot).Write(bytes) <= bytes.size());
    } else if (verb == "read") {
      std::vector<std::uint8_t> bytes(std::min<std::size_t>(Number(argument), kMaxFileBytes));
      FUZZ_CHECK(Slot(slot).Read(bytes) <= bytes.size());
    } else if (verb == "size") {
      FUZZ_CHECK(Slot(slot).Size() >= -1);
    } else if (verb == "close") {
      static_cast<void>(Slot(slot).Close());
    } else if (verb == "drop") {
      files_[static_cast<std::size_t>(Number(slot)) % kSlots].reset();
    }
  }

  void CheckBoundary() const {
    FUZZ_CHECK(fuzz::SnapshotTree(place_.sentinel) == sentinel_);
    std::set<std::string> beside;
    for (const auto& entry : fs::directory_iterator(place_.run)) beside.insert(entry.path().filename().string());
    FUZZ_CHECK((beside == std::set<std::string>{"drive", "sentinel"}));
    for (const std::string& key : hidden_) FUZZ_CHECK(fuzz::LookAt(place_.drive / key) == initial_.at(key));
  }

  const Place& place_;
  DosDrive drive_;
  fs::path root_;
  Snapshot sentinel_;
  Snapshot initial_;
  std::set<std::string> hidden_;
  std::vector<std::string> found_;
  // Last, so that they go before the drive they belong to.
  std::array<std::unique_ptr<DosFile>, kSlots> files_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const test::TempDir scratch;
  const Place place{scratch.path(), scratch.path() / "drive", scratch.path() / "sentinel",
                    fs::canonical(scratch.path())};
  fs::create_directory(place.drive);
  MakeSentinel(place.sentinel);
  WriteHostFile(place.drive / "THEMEEDIT", "");

  fs::path workingDir = place.drive;
  std::size_t lines = 0;
  while (!input.Empty() && ++lines < kMaxLines) {
    const std::string_view line = input.Line();
    if (line == "---") break;
    RunSetupLine(place, line, workingDir);
  }
  DropLinksLeavingTheRun(place);

  Snapshot initial;
  {
    DriveSession session(place, workingDir);
    initial = session.initial();
    while (!input.Empty() && ++lines < kMaxLines) session.Run(input.Line());
  }
  DriveSession::CheckNothingLeft(place, initial);
  return 0;
}
