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
// Setup lines: see hostile_drive.h.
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
#include "hostile_drive.h"
#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/dos/dos_names.h"
#include "tree_snapshot.h"

namespace {

using namespace tarvo;
using fuzz::Inside;
using fuzz::Number;
using fuzz::Split;
namespace fs = std::filesystem;

constexpr std::size_t kMaxLines = 200;
constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::size_t kSlots = DosDrive::kMaxOpenFiles + 4;

class DriveSession {
 public:
  explicit DriveSession(const fuzz::HostileDrive& host)
      : host_(host), drive_(host.drive(), host.workingDir(), host.programFile()), root_(fs::canonical(host.drive())) {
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
    host_.CheckBoundary();
  }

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

  const fuzz::HostileDrive& host_;
  DosDrive drive_;
  fs::path root_;
  std::vector<std::string> found_;
  // Last, so that they go before the drive they belong to.
  std::array<std::unique_ptr<DosFile>, kSlots> files_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  std::size_t lines = 0;
  const fuzz::HostileDrive host(input, kMaxLines, lines);
  {
    DriveSession session(host);
    while (!input.Empty() && ++lines < kMaxLines) session.Run(input.Line());
  }
  // Once the drive is gone: whatever it was writing is dropped.
  host.CheckNoTemporariesLeft();
  return 0;
}
