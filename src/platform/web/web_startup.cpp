#include "tarvo/platform/web/web_startup.h"

#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "tarvo/platform/web/web_drive.h"
#include "tarvo/platform/web/web_page.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// In the page's memory; what the browser keeps is mounted into it.
const fs::path kDriveRoot = "/tarvo";
// Where the build's file package puts what the page ships.
const fs::path kShippedDir = TARVO_WEB_SHIPPED_DIR;
const std::set<std::string> kKeptDirectories = {"CONFIG", "THEMES"};

}  // namespace

DriveLayout PreparePageDrive(std::string_view programFile) {
  std::error_code error;
  fs::create_directories(kDriveRoot, error);
  for (const std::string& dir : kKeptDirectories) {
    switch (page::MountPersistent((kDriveRoot / dir).string())) {
      case page::Storage::kKept: break;
      case page::Storage::kNoStorage:
        page::Notice("This browser keeps no storage for the page: " + dir +
                     " lasts only until the page is closed or reloaded.");
        break;
      case page::Storage::kKeptByAnotherPage:
        page::Notice("Another tab keeps " + dir + ": here it lasts only until the page is closed or reloaded.");
        break;
    }
  }
  for (const std::string& failure : CopyShippedFiles(kShippedDir, kDriveRoot, kKeptDirectories)) {
    page::Notice("A file shipped with the page is missing: " + failure);
  }
  // The drive lives in the page's memory, where only the program writes.
  return DriveLayout{kDriveRoot, kDriveRoot, kDriveRoot / programFile, DriveWriters::kThisProgram};
}

}  // namespace tarvo
