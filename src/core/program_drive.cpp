#include "tarvo/core/program_drive.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "tarvo/core/text_utils.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// The build says where, relative to the programs' directory, an
// installation keeps its data (for /usr: ../share/tarvo).
constexpr const char* kShippedDataRelative = TARVO_SHIPPED_DATA;
constexpr const char* kShippedReadmeRelative = TARVO_SHIPPED_README;
constexpr const char* kShippedDirs[] = {"ICONS", "THEMES"};
constexpr const char* kDriveDirs[] = {"CONFIG", "ICONS", "THEMES"};
// Shipped files are icons and themes, a few hundred bytes each.
constexpr std::uintmax_t kMaxShippedFile = 1 << 16;

// The entry of dir whose name is name in any case (the drive matches names
// so), else dir / name.
fs::path EntryOf(const fs::path& dir, const std::string& name) {
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (UpperCase(it->path().filename().string()) == UpperCase(name)) return it->path();
  }
  return dir / name;
}

std::optional<fs::path> PerUserDir(const DriveRequest& request, std::string& error) {
  // A relative XDG_DATA_HOME is to be ignored.
  if (request.dataHome && fs::path(*request.dataHome).is_absolute()) return fs::path(*request.dataHome) / "tarvo";
  if (request.home && !request.home->empty()) return fs::path(*request.home) / ".local/share/tarvo";
  error = "neither XDG_DATA_HOME nor HOME is set, so there is no directory for your themes";
  return std::nullopt;
}

void CopyMissing(const fs::path& from, const fs::path& to, std::string& problems) {
  std::error_code error;
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const fs::path target = EntryOf(to, it->path().filename().string());
    std::error_code lookError;
    if (fs::symlink_status(target, lookError).type() != fs::file_type::not_found) continue;
    std::vector<std::uint8_t> bytes;
    std::string failure;
    if (!ReadWholeFile(it->path(), kMaxShippedFile, bytes, failure) || !WriteWholeFile(target, bytes, failure)) {
      problems += failure + "\n";
    }
  }
}

}  // namespace

std::optional<fs::path> ShippedDataDir(const fs::path& programFile) {
  const fs::path data = (programFile.parent_path() / kShippedDataRelative).lexically_normal();
  std::error_code error;
  if (!fs::is_directory(data / "ICONS", error)) return std::nullopt;
  return data;
}

std::optional<fs::path> InstalledReadme(const fs::path& programFile) {
  if (!ShippedDataDir(programFile)) return std::nullopt;
  return (programFile.parent_path() / kShippedReadmeRelative).lexically_normal();
}

bool ResolveDrive(const DriveRequest& request, DriveSetup& setup, std::string& error) {
  const fs::path programDir = request.programFile.parent_path();
  const std::optional<fs::path> installed = ShippedDataDir(request.programFile);
  setup = {};
  setup.layout.programFile = request.programFile;
  std::error_code fsError;
  if (request.chosenDrive) {
    const fs::path root = fs::absolute(*request.chosenDrive, fsError);
    if (fsError || !fs::is_directory(root, fsError)) {
      error = request.chosenDrive->string() + ": no such directory";
      return false;
    }
    setup.layout.root = root;
    setup.shippedData = installed.value_or(programDir);
  } else if (installed) {
    const std::optional<fs::path> own = PerUserDir(request, error);
    if (!own) return false;
    fs::create_directories(*own, fsError);
    if (fsError || !fs::is_directory(*own, fsError)) {
      error = "cannot make the directory for your themes, " + own->string() + (fsError ? ": " + fsError.message() : "");
      return false;
    }
    setup.layout.root = *own;
    setup.shippedData = *installed;
    setup.samples = true;
  } else {
    setup.layout.root = programDir;
    setup.layout.workingDir = request.workingDir;
    return true;
  }
  setup.layout.workingDir = setup.layout.root;
  return true;
}

void SeedDrive(const DriveSetup& setup, std::string& problems) {
  if (setup.shippedData.empty()) return;
  const fs::path& root = setup.layout.root;
  for (const char* dir : kDriveDirs) {
    std::error_code error;
    const fs::path target = EntryOf(root, dir);
    if (!fs::exists(target, error)) fs::create_directory(target, error);
    if (error) problems += "cannot make " + target.string() + ": " + error.message() + "\n";
  }
  for (const char* dir : kShippedDirs) {
    if (std::string_view(dir) == "THEMES" && !setup.samples) continue;
    CopyMissing(setup.shippedData / dir, EntryOf(root, dir), problems);
  }
}

DriveRequest ThisProcessDriveRequest(std::optional<fs::path> chosenDrive) {
  DriveRequest request;
  std::error_code error;
  request.programFile = fs::read_symlink("/proc/self/exe", error);
  if (error) request.programFile = fs::absolute("themeedit");
  request.workingDir = fs::current_path(error);
  if (error) request.workingDir = request.programFile.parent_path();
  request.chosenDrive = std::move(chosenDrive);
  if (const char* value = std::getenv("XDG_DATA_HOME")) request.dataHome = value;
  if (const char* value = std::getenv("HOME")) request.home = value;
  return request;
}

std::optional<DriveLayout> PrepareDrive(std::optional<fs::path> chosenDrive, std::string_view programName,
                                        std::ostream& err) {
  DriveSetup setup;
  std::string error;
  if (!ResolveDrive(ThisProcessDriveRequest(std::move(chosenDrive)), setup, error)) {
    err << programName << ": " << error << "\n";
    return std::nullopt;
  }
  std::string problems;
  SeedDrive(setup, problems);
  ReportEachLine(err, programName, problems);
  return setup.layout;
}

void ReportEachLine(std::ostream& err, std::string_view programName, std::string_view lines) {
  for (std::size_t start = 0, end; start < lines.size(); start = end + 1) {
    end = lines.find('\n', start);
    err << programName << ": " << lines.substr(start, end - start) << "\n";
  }
}

}  // namespace tarvo
