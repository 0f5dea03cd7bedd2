#pragma once
// The host's options of a toolkit program: what the shell may tell it that
// the program itself never sees (its help, its version, which host
// directory is drive C:).
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "tarvo/platform/platform.h"

namespace tarvo {

struct HostProgram {
  std::string_view name;     // as the shell calls it: "themeedit"
  std::string_view summary;  // one line of what it is
};

inline constexpr int kHostBadDrive = 1;
inline constexpr int kHostBadOutput = 1;
inline constexpr int kHostBadUsage = 2;

// Reads arguments (without the program name), prepares the drive and fills
// layout. Returns the exit code when the process is done already: 0 after
// the help or the version, kHostBadOutput when they could not be written,
// kHostBadUsage after a usage error, kHostBadDrive when there is no drive
// to run on. Help and version go to out, messages to err.
std::optional<int> ReadHostOptions(std::span<const std::string_view> arguments, const HostProgram& program,
                                   DriveLayout& layout, std::ostream& out, std::ostream& err);

// Writes the usage error under the program's name with the pointer to its
// help; kHostBadUsage, the exit code of every such error.
int UsageError(std::ostream& err, std::string_view program, std::string_view error);

// "<program> 2.0 (Tarvo UI Library)", the line --version prints, shared
// with the tools.
std::string VersionLine(std::string_view program);

// The paragraph of the help that says which directory is drive C:, shared
// with the tools that work on the same drive.
std::string_view DriveHelp();

}  // namespace tarvo
