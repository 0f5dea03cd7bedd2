#pragma once
/// @file
/// A program run in a test: the real program loop over the headless backend,
/// on a fresh temporary drive C:, driven by a script of input. A test writes
/// the script, runs the program's body and looks at what it left behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/headless/script.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

/// A new empty directory under the system's temporary directory, removed
/// with everything in it (read-only entries too) when this goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The README address the about box names in a headless run, where the
/// Debian package puts it, whatever the prefix the library was built or
/// installed for: a picture of the box is the same on every machine.
inline constexpr std::string_view kHeadlessReadmeAddress = "file:///usr/share/doc/tarvo/README.md";

/// One headless run of a program.
///
/// @code
/// tarvo::HeadlessRun run;
/// run.script().Click(320, 200).Key("\x1b");
/// const int code = run.Run(HelloMain);
/// @endcode
///
/// A script that runs dry while the program still waits for input ends the
/// run with ScriptExhausted, so no test can hang.
class HeadlessRun {
 public:
  /// programFile: the program's file name in the drive's root, the
  /// directory an Application finds its files in.
  explicit HeadlessRun(HeadlessBackend::Options options = {}, std::string programFile = "PROGRAM");

  /// The input the program will get, step by step, as it waits for it.
  Script& script() { return backend_.script(); }
  /// What the run recorded: the title, console output, beeps, the clock.
  HeadlessBackend& backend() { return backend_; }
  /// The host directory that is drive C:; it also holds the program file.
  const std::filesystem::path& root() const { return root_.path(); }
  /// Where the program starts (default: the drive's root).
  void SetWorkingDir(std::filesystem::path dir) { workingDir_ = std::move(dir); }
  /// Who may change the drive's files while the program runs (default: any
  /// process, as on a host directory; the page's drive is the program's
  /// alone).
  void SetDriveWriters(DriveWriters writers) { writers_ = writers; }

  /// Runs body, the program, on a new platform over this run's backend and
  /// drive, and returns its exit code as the program's entry would. The
  /// script's verdicts (ScriptFailure) reach the caller as exceptions.
  int Run(const std::function<void()>& body);
  /// Runs body as Run does, as a test program's whole test: returns 0 when
  /// the program ended with expectedExitCode and every check of the script
  /// held, else 1, and says which on standard output (a failure with the
  /// step it happened at).
  int RunAsTest(const std::function<void()>& body, int expectedExitCode = 0);

  /// Writes a host file under the drive's root, making its directories.
  void WriteFile(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) const;
  /// The bytes of a host file under the drive's root.
  std::vector<std::uint8_t> ReadFile(const std::filesystem::path& relative) const;
  /// Copies the files of the host directory from into the drive's directory
  /// relative (such as "ICONS"), making it.
  void CopyFiles(const std::filesystem::path& from, const std::filesystem::path& relative) const;
  /// Gives the drive the icons and themes that lie beside the running test
  /// program, as tarvo_add_program_data puts them there (the dialogs show
  /// their icons, the configuration names a theme); false when there are
  /// none.
  bool AddProgramData() const;

 private:
  HeadlessBackend backend_;
  TempDir root_;
  std::filesystem::path workingDir_;
  std::string programFile_;
  DriveWriters writers_ = DriveWriters::kAnyProcess;
};

}  // namespace tarvo
