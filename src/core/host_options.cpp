/*
 * Handles the command line that the host programs share and settles which directory serves as
 * drive C:. ReadHostOptions walks the arguments once and either finishes with an exit code, after
 * help, version or an error, or returns nothing, which tells the caller to go on with the layout
 * it filled in. The drive is prepared only after every argument has been accepted, so a help
 * request or a usage error leaves it alone.
 */
#include "tarvo/core/host_options.h"

#include <string>

#include "tarvo/core/program_drive.h"
#include "tarvo/platform/files/output_checks.h"

namespace tarvo {

namespace {

constexpr std::string_view kVersion = TARVO_VERSION;

void PrintHelp(const HostProgram& program, std::ostream& out) {
  out << "Usage: " << program.name << " [--drive DIR]\n"
      << program.summary << "\n"
      << "\n"
         "  --drive DIR   use the host directory DIR as drive C:\n"
         "  -h, --help    this help\n"
         "  --version     the version\n"
         "\n"
      << DriveHelp()
      << "\n"
         "Window keys: F11 switches fullscreen on and off; Print Screen saves the\n"
         "screen as TARVO001.PNG, TARVO002.PNG, ... in the working directory.\n";
}

}  // namespace

int UsageError(std::ostream& err, std::string_view program, std::string_view error) {
  err << program << ": " << error << "\nTry '" << program << " --help'.\n";
  return kHostBadUsage;
}

std::string VersionLine(std::string_view program, std::string_view version) {
  // A program without a version of its own shows the library's; otherwise both appear, the
  // library's in the brackets.
  if (version.empty()) return std::string(program) + " " + std::string(kVersion) + " (Tarvo UI Library)\n";
  return std::string(program) + " " + std::string(version) + " (Tarvo UI Library " + std::string(kVersion) + ")\n";
}

std::string_view DriveHelp() {
  return "Drive C: holds CONFIG\\SYSTEM.BIN (the sound switch and the active theme),\n"
         "THEMES (the theme files) and ICONS. Without --drive it is the programs'\n"
         "own directory where they were built, and for installed programs your own\n"
         "directory, $XDG_DATA_HOME/tarvo (~/.local/share/tarvo): each start copies\n"
         "into it the shipped icons and sample themes it has no file of that name\n"
         "for, never replacing one. A directory given with --drive gets only the\n"
         "icons it lacks.\n";
}

std::optional<int> ReadHostOptions(std::span<const std::string_view> arguments, const HostProgram& program,
                                   DriveLayout& layout, std::ostream& out, std::ostream& err) {
  std::optional<std::filesystem::path> drive;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Acts as soon as it is reached: an unknown option before --help is an error, one after it is
    // not looked at.
    if (argument == "-h" || argument == "--help" || argument == "--version") {
      if (argument == "--version") {
        out << VersionLine(program.name, program.version);
      } else {
        PrintHelp(program, out);
      }
      std::string error;
      // Flushed here so that output that cannot be written ends in kHostBadOutput and not in
      // success.
      if (FlushOutput(out, error)) return 0;
      err << program.name << ": " << error << "\n";
      return kHostBadOutput;
    }
    if (argument == "--drive" || argument.starts_with("--drive=")) {
      std::string_view value;
      if (argument == "--drive") {
        if (i + 1 == arguments.size()) return UsageError(err, program.name, "--drive needs a directory");
        // Takes the next argument whatever it looks like, so "--drive --help" names a directory
        // called --help.
        value = arguments[++i];
      } else {
        value = argument.substr(std::string_view("--drive=").size());
      }
      if (value.empty()) return UsageError(err, program.name, "--drive needs a directory");
      // A repeated --drive replaces the earlier one.
      drive = std::filesystem::path(value);
    } else if (argument.starts_with('-')) {
      return UsageError(err, program.name, "unknown option '" + std::string(argument) + "'");
    } else {
      return UsageError(err, program.name, "the program takes no arguments, not '" + std::string(argument) + "'");
    }
  }
  // Without --drive the optional is empty, and the choice of directory is left to PrepareDrive.
  const std::optional<DriveLayout> prepared = PrepareDrive(drive, program.name, err);
  if (!prepared) return kHostBadDrive;
  // The caller's layout is written only on this path; each earlier return leaves it as it was.
  layout = *prepared;
  return std::nullopt;
}

}  // namespace tarvo
