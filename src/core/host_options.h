#pragma once
/// @file
/// The host's options of a toolkit program: what the shell may tell it that
/// the program itself never sees (its help, its version, which host
/// directory is drive C:).
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "tarvo/platform/platform.h"

namespace tarvo {

/// What the host options say of a program.
struct HostProgram {
  std::string_view name;     ///< as the shell calls it: "themeedit"
  std::string_view summary;  ///< one line of what it is
  /// The program's own version, which `--version` shows before the
  /// library's; none: the program is the library's own and has its version.
  std::string_view version = {};
};

inline constexpr int kHostBadDrive = 1;
inline constexpr int kHostBadOutput = 1;
inline constexpr int kHostBadUsage = 2;

/// Reads arguments (without the program name), prepares the drive and fills
/// layout. Returns the exit code when the process is done already: 0 after
/// the help or the version, kHostBadOutput when they could not be written,
/// kHostBadUsage after a usage error, kHostBadDrive when there is no drive
/// to run on. Help and version go to out, messages to err.
std::optional<int> ReadHostOptions(std::span<const std::string_view> arguments, const HostProgram& program,
                                   DriveLayout& layout, std::ostream& out, std::ostream& err);

/// Writes the usage error under the program's name with the pointer to its
/// help; kHostBadUsage, the exit code of every such error.
int UsageError(std::ostream& err, std::string_view program, std::string_view error);

/// The line --version prints, shared with the tools: "<program> 2.0 (Tarvo
/// UI Library)" for the library's own programs, "<program> <version> (Tarvo
/// UI Library 2.0)" for a program with a version of its own.
std::string VersionLine(std::string_view program, std::string_view version = {});

/// The paragraph of the help that says which directory is drive C:, shared
/// with the tools that work on the same drive.
std::string_view DriveHelp();

}  // namespace tarvo
