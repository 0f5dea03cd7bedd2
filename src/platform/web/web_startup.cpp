#include "tarvo/platform/web/web_startup.h"

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "tarvo/platform/files/file_keeper.h"
#include "tarvo/platform/web/web_drive.h"
#include "tarvo/platform/web/web_page.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// In the page's memory; what the browser keeps is read into it.
const fs::path kDriveRoot = "/tarvo";
// Where the build's file package puts what the page ships.
const fs::path kShippedDir = TARVO_WEB_SHIPPED_DIR;
const std::set<std::string> kKeptDirectories = {"CONFIG", "THEMES"};

int ErrnoOf(page::Kept kept) {
  switch (kept) {
    case page::Kept::kKept: return 0;
    case page::Kept::kNoRoom: return ENOSPC;
    case page::Kept::kRefused: return EACCES;
    case page::Kept::kStorageGone:
    case page::Kept::kFailed: break;
  }
  return EIO;
}

// A file outside the kept directories (none is written there) lives in
// memory as ever.
int KeepInStorage(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> kept = KeptPath(kDriveRoot, kKeptDirectories, target);
  return kept ? ErrnoOf(page::KeepFile(*kept, bytes)) : 0;
}

void Tell(page::Storage storage, const std::string& why, PageFiles files) {
  // A program that only reads has nothing to lose: it says nothing.
  if (files == PageFiles::kReadsOnly) return;
  switch (storage) {
    case page::Storage::kKept: break;
    case page::Storage::kReadOnly:
      page::Notice(
          "The theme editor is open in another tab, which keeps the saved themes: this tab shows them but "
          "cannot save.");
      break;
    case page::Storage::kMemoryOnly:
      page::Notice("The browser keeps no files for this page (" + why +
                   "): what you save lasts only until the page is closed or reloaded.");
      break;
  }
}

}  // namespace

DriveLayout PreparePageDrive(std::string_view programFile, PageFiles files) {
  std::error_code error;
  fs::create_directories(kDriveRoot, error);
  const std::vector<std::string> kept(kKeptDirectories.begin(), kKeptDirectories.end());
  const page::StorageOpened opened = page::OpenStorage(kDriveRoot.string(), kept, files == PageFiles::kSaves);
  Tell(opened.storage, opened.why, files);
  // Into memory only: the page brings them again each time.
  for (const std::string& failure : CopyShippedFiles(kShippedDir, kDriveRoot, kKeptDirectories)) {
    page::Notice("A file shipped with the page is missing: " + failure);
  }
  // A page without storage keeps its files in memory; one that may not
  // write has each write refused by the page.
  if (opened.storage != page::Storage::kMemoryOnly) SetFileKeeper(KeepInStorage);
  // The drive lives in the page's memory, where only the program writes
  // while it runs.
  return DriveLayout{kDriveRoot, kDriveRoot, kDriveRoot / programFile, DriveWriters::kThisProgram};
}

}  // namespace tarvo
