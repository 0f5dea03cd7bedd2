/*
 * Turns the process's program file, working directory, environment and options into a drive
 * layout, then fills that drive with directories and shipped files. ThisProcessDriveRequest
 * gathers the facts, ResolveDrive picks the root and writes the outcome into a DriveSetup, and
 * SeedDrive acts on that setup, so it must run second. An empty shippedData in the setup is the
 * signal to leave the drive untouched. A failure to resolve gives no layout, while seeding
 * problems are just collected as text and reported.
 */
#include "tarvo/core/program_drive.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "tarvo/core/text_utils.h"
#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/dos_drive.h"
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

// An empty or relative dataHome falls through to home, and an empty home counts as unset. With
// home /home/u and no dataHome the result is /home/u/.local/share/tarvo. The directory need not
// exist yet; ResolveDrive checks or makes it.
std::optional<fs::path> PerUserDir(const DriveRequest& request, std::string& error) {
  // A relative XDG_DATA_HOME is to be ignored.
  if (request.dataHome && fs::path(*request.dataHome).is_absolute()) return fs::path(*request.dataHome) / "tarvo";
  if (request.home && !request.home->empty()) return fs::path(*request.home) / ".local/share/tarvo";
  error = "neither XDG_DATA_HOME nor HOME is set, so there is no directory for your themes";
  return std::nullopt;
}

// The drive itself makes the directories and copies the files, so
// seeding goes only where the drive goes: names in any case, never into or
// through an entry it hides (a link out of it), and a refusal is the
// drive's own error.
class Seeding {
 public:
  // Keeps a reference to problems, so the caller's string must outlive this object.
  Seeding(const fs::path& root, std::string& problems)
      : root_(root), drive_(root, root, root / "SEEDING"), problems_(problems) {}

  // True when the directory is there now, made or found.
  bool MakeDirectory(std::string_view name) {
    if (drive_.HostPath(name)) return true;
    drive_.MakeDirectory(name);
    return Succeeded("cannot make " + (root_ / name).string());
  }

  // A source directory that cannot be opened yields the end iterator, so nothing is copied and
  // nothing reported. The error_code forms keep a failed listing from throwing and stopping the
  // program's start.
  void CopyMissing(const fs::path& from, std::string_view dir) {
    std::error_code error;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file()) continue;
      const std::string name = std::string(dir) + "\\" + it->path().filename().string();
      // A name the drive already has, in any case, is never replaced.
      if (drive_.HostPath(name)) continue;
      std::vector<std::uint8_t> bytes;
      std::string failure;
      // One unreadable or oversized file is noted and skipped, and the loop goes on with the next.
      if (!ReadWholeFile(it->path(), kMaxShippedFile, bytes, failure)) {
        problems_ += failure + "\n";
        continue;
      }
      DosFile file(drive_);
      // The chain stops at the first step that fails. Its result is dropped because the next line
      // asks the drive for the error and words the report.
      static_cast<void>(file.Create(name) && file.Write(bytes) == bytes.size() && file.Close());
      Succeeded("cannot write " + (root_ / dir / it->path().filename()).string());
    }
  }

 private:
  // Each problem ends in a newline, which ReportEachLine splits on.
  bool Succeeded(const std::string& what) {
    const int error = drive_.TakePendingError();
    if (error != kDosOk) problems_ += what + ": " + std::string(DosErrorText(static_cast<std::int16_t>(error))) + "\n";
    return error == kDosOk;
  }

  fs::path root_;
  DosDrive drive_;
  std::string& problems_;
};

}  // namespace

// An ICONS directory in the data directory is what marks a program as installed. For /usr/bin/x
// and ../share/tarvo the path becomes /usr/share/tarvo, worked out on the text alone without
// following links. A failed lookup counts as not installed.
std::optional<fs::path> ShippedDataDir(const fs::path& programFile) {
  const fs::path data = (programFile.parent_path() / kShippedDataRelative).lexically_normal();
  std::error_code error;
  if (!fs::is_directory(data / "ICONS", error)) return std::nullopt;
  return data;
}

// Tests for the installation, not for the README itself, so the path returned may name a file that
// is not there.
std::optional<fs::path> InstalledReadme(const fs::path& programFile) {
  if (!ShippedDataDir(programFile)) return std::nullopt;
  return (programFile.parent_path() / kShippedReadmeRelative).lexically_normal();
}

// A chosen drive wins over an installation, and an installation over the build directory. The
// setup is reset first and filled along the way, so after false it may be half filled and must not
// be used.
bool ResolveDrive(const DriveRequest& request, DriveSetup& setup, std::string& error) {
  const fs::path programDir = request.programFile.parent_path();
  const std::optional<fs::path> installed = ShippedDataDir(request.programFile);
  setup = {};
  setup.layout.programFile = request.programFile;
  std::error_code fsError;
  if (request.chosenDrive) {
    // Made absolute so that the drive stays put if the working directory changes later.
    const fs::path root = fs::absolute(*request.chosenDrive, fsError);
    if (fsError || !fs::is_directory(root, fsError)) {
      error = request.chosenDrive->string() + (fs::exists(root, fsError) ? ": not a directory" : ": no such directory");
      return false;
    }
    setup.layout.root = root;
    // Wherever the program file lies, even in a directory below the chosen
    // one, the drive shows it at the root, where the program then finds its
    // CONFIG and THEMES: one directory for everything.
    setup.layout.programFile = root / request.programFile.filename();
    // A program run from its build directory takes the icons from beside itself. The samples flag
    // stays false here, which keeps the sample themes out of a chosen directory.
    setup.shippedData = installed.value_or(programDir);
  } else if (installed) {
    const std::optional<fs::path> own = PerUserDir(request, error);
    if (!own) return false;
    if (request.lookOnly) {
      if (!fs::is_directory(*own, fsError)) {
        error = own->string() +
                ": no such directory yet (the programs make it, with the sample themes, when they first start)";
        return false;
      }
    } else {
      // The return value is no help, being false for a directory that already exists, so the test
      // below decides.
      fs::create_directories(*own, fsError);
      if (fsError || !fs::is_directory(*own, fsError)) {
        error =
            "cannot make the directory for your themes, " + own->string() + (fsError ? ": " + fsError.message() : "");
        return false;
      }
    }
    setup.layout.root = *own;
    setup.shippedData = *installed;
    setup.samples = true;
  } else {
    // This case returns early: the host's working directory must not be replaced by the root
    // below, and shippedData stays empty so that SeedDrive does nothing.
    setup.layout.root = programDir;
    setup.layout.workingDir = request.workingDir;
    return true;
  }
  setup.layout.workingDir = setup.layout.root;
  // Clearing this stops SeedDrive from making directories as well as from copying files.
  if (request.lookOnly) setup.shippedData.clear();
  return true;
}

void SeedDrive(const DriveSetup& setup, std::string& problems) {
  if (setup.shippedData.empty()) return;
  Seeding seeding(setup.layout.root, problems);
  // Directories found or made; one that failed has been reported already, and copying into it
  // would add a problem for each file.
  std::vector<std::string_view> made;
  for (const char* dir : kDriveDirs) {
    if (seeding.MakeDirectory(dir)) made.emplace_back(dir);
  }
  for (const char* dir : kShippedDirs) {
    // The string_view makes this compare characters, where two plain pointers would compare
    // addresses.
    if (std::string_view(dir) == "THEMES" && !setup.samples) continue;
    if (std::find(made.begin(), made.end(), dir) != made.end()) seeding.CopyMissing(setup.shippedData / dir, dir);
  }
}

DriveRequest ThisProcessDriveRequest(std::optional<fs::path> chosenDrive) {
  DriveRequest request;
  std::error_code error;
  // On Linux this link leads to the running executable, however the program was started.
  request.programFile = fs::read_symlink("/proc/self/exe", error);
  if (error) request.programFile = fs::absolute("themeedit");
  request.workingDir = fs::current_path(error);
  if (error) request.workingDir = request.programFile.parent_path();
  request.chosenDrive = std::move(chosenDrive);
  // An unset variable stays nullopt. One set to nothing arrives as an empty string, which
  // PerUserDir passes over.
  if (const char* value = std::getenv("XDG_DATA_HOME")) request.dataHome = value;
  if (const char* value = std::getenv("HOME")) request.home = value;
  return request;
}

namespace {

std::optional<DriveLayout> OpenDrive(std::optional<fs::path> chosenDrive, bool lookOnly, std::string_view programName,
                                     std::ostream& err) {
  DriveRequest request = ThisProcessDriveRequest(std::move(chosenDrive));
  request.lookOnly = lookOnly;
  DriveSetup setup;
  std::string error;
  if (!ResolveDrive(request, setup, error)) {
    err << programName << ": " << error << "\n";
    return std::nullopt;
  }
  std::string problems;
  // Also called for a look, where the cleared shippedData makes it return at once. Problems here
  // do not withhold the layout.
  SeedDrive(setup, problems);
  ReportEachLine(err, programName, problems);
  return setup.layout;
}

}  // namespace

std::optional<DriveLayout> PrepareDrive(std::optional<fs::path> chosenDrive, std::string_view programName,
                                        std::ostream& err) {
  return OpenDrive(std::move(chosenDrive), false, programName, err);
}

std::optional<DriveLayout> LookAtDrive(std::optional<fs::path> chosenDrive, std::string_view programName,
                                       std::ostream& err) {
  return OpenDrive(std::move(chosenDrive), true, programName, err);
}

void ReportEachLine(std::ostream& err, std::string_view programName, std::string_view lines) {
  for (std::size_t start = 0, end; start < lines.size(); start = end + 1) {
    end = lines.find('\n', start);
    err << programName << ": " << lines.substr(start, end - start) << "\n";
  }
}

}  // namespace tarvo
