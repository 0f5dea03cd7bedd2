#pragma once
/// @file
/// The entry of a toolkit program: one call in main reads the host's
/// options, starts the program where it runs (a window natively, the page
/// in the browser) and turns how it ended into the process's exit code.
#include <functional>
#include <optional>

#include "tarvo/core/host_options.h"
#include "tarvo/platform/web/web_files.h"

namespace tarvo {

/// What a program may ask of its entry beyond its name.
struct EntryOptions {
  /// In the browser: the files of one kind that the page's controls take
  /// from the user into drive C: and give back (the theme editor offers its
  /// theme files). None by default.
  std::optional<FileOffer> pageFiles;
  /// In the browser: whether the program saves into the files the browser
  /// keeps (then one page at a time keeps them, and a second page of the
  /// site only reads) or only reads them, never taking them from a page
  /// that saves.
  PageFiles pageStorage = PageFiles::kSaves;
};

/// Runs body, the program (it constructs the Application, builds and
/// registers its window and calls Run), and returns main's exit code.
///
/// Natively it first reads the host options of argv (`--help`, `--version`,
/// `--drive DIR`), which the program itself never sees, and prepares drive
/// C:; then it opens the window. SIGTERM and SIGHUP from then on ask the
/// program to end as the window's close button does (a second one ends it
/// at once), so call it first thing in main, before any thread starts. In
/// the browser it mounts the page's drive and draws to the page's canvas.
///
/// The exit code: the one the program gave Quit (Application::exitCode),
/// 0 after the help or the version, 1 when the screen cannot be opened, the
/// drive cannot be had or the program stopped on an exception (reported on
/// standard error once the screen is closed), 2 after a usage error.
///
/// @code
/// int main(int argc, char** argv) {
///   return tarvo::RunMain(argc, argv, {"hello", "Says hello.", "1.0"}, HelloMain);
/// }
/// @endcode
int RunMain(int argc, char** argv, const HostProgram& program, const std::function<void()>& body,
            const EntryOptions& options = {});

}  // namespace tarvo
