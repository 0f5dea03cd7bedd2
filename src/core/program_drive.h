#pragma once
/// @file
/// Which host directory a program's drive C: is, and what it starts with.
///
/// - Built (the programs beside their ICONS and THEMES in the build
///   directory): C: is the program's directory, as it always was.
/// - Installed (the shipped icons and sample themes in the data directory
///   beside the programs' bin, `<prefix>/share/tarvo`): C: is the user's own
///   directory, $XDG_DATA_HOME/tarvo or ~/.local/share/tarvo. At each start
///   it gets CONFIG, ICONS and THEMES and a copy of every shipped icon and
///   sample theme it has no file of that name for yet; a file already there
///   is never replaced, so the user's own themes and changes are safe and
///   nothing is ever written into the installation.
/// - Chosen (a host option names the directory, as an emulator mounts a
///   folder): C: is that directory, and it gets only the shipped icons it
///   lacks (the programs' own pictures), no sample themes.
/// In the last two the DOS current directory starts at C:\\.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "tarvo/platform/platform.h"

namespace tarvo {

struct DriveRequest {
  std::filesystem::path programFile;                 ///< the running program
  std::filesystem::path workingDir;                  ///< the host working directory
  std::optional<std::filesystem::path> chosenDrive;  ///< from the host option
  std::optional<std::string> dataHome;               ///< $XDG_DATA_HOME
  std::optional<std::string> home;                   ///< $HOME
  /// For a look that changes nothing on the host (a list of the themes):
  /// no directory is made and nothing is to be copied.
  bool lookOnly = false;
};

struct DriveSetup {
  DriveLayout layout;
  /// Where the shipped icons and sample themes are read from; empty when
  /// nothing is copied.
  std::filesystem::path shippedData;
  bool samples = false;  ///< whether sample themes are copied too
};

/// The data directory of an installed program file, if it is installed.
std::optional<std::filesystem::path> ShippedDataDir(const std::filesystem::path& programFile);
// Where the install put the library's README for an installed program
// file, if it is installed.
std::optional<std::filesystem::path> InstalledReadme(const std::filesystem::path& programFile);

/// False with a message when the drive cannot be had (no home directory, a
/// chosen path that is no directory, a per-user directory that cannot be
/// made, or for a look only one that is not there).
[[nodiscard]] bool ResolveDrive(const DriveRequest& request, DriveSetup& setup, std::string& error);

/// Makes CONFIG, ICONS and THEMES in the drive and copies what the setup
/// ships and the drive lacks. Files that cannot be copied are reported in
/// problems (one line each) and left out; the program runs without them.
void SeedDrive(const DriveSetup& setup, std::string& problems);

/// The request of this process: its program file, working directory and
/// environment.
DriveRequest ThisProcessDriveRequest(std::optional<std::filesystem::path> chosenDrive);

/// This process's drive, resolved and seeded as a program starts on it. Why
/// it cannot be had, and each seeding problem, go to err under the program's
/// name; none when there is no drive.
std::optional<DriveLayout> PrepareDrive(std::optional<std::filesystem::path> chosenDrive, std::string_view programName,
                                        std::ostream& err);

/// The same drive for a look that changes nothing on the host: neither
/// made nor seeded, so a per-user directory that is not there yet is no
/// drive.
std::optional<DriveLayout> LookAtDrive(std::optional<std::filesystem::path> chosenDrive, std::string_view programName,
                                       std::ostream& err);

/// Writes each line of lines to err as "<programName>: <line>".
void ReportEachLine(std::ostream& err, std::string_view programName, std::string_view lines);

}  // namespace tarvo
