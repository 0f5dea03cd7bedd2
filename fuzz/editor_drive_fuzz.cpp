// The whole theme editor, headless, over a hostile drive (hostile_drive.h)
// with faults injected into its writes: the input lays out the drive, then
// after "---" is a user's session (fuzz_session.h). Whatever the session
// does, once the editor has ended (or its script has run dry):
// - nothing outside the drive changed, and no entry the drive hides was
//   touched;
// - every file the session wrote or changed is a whole 68-byte theme: a
//   save that failed left the old file, never part of a new one;
// - no temporary file of a save is left.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "editor/main_window.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_session.h"
#include "hostile_drive.h"
#include "tarvo/core/program.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/files/host_faults.h"
#include "tarvo/platform/headless/headless_backend.h"

namespace {

using namespace tarvo;
namespace fs = std::filesystem;

constexpr std::size_t kMaxSetupLines = 60;
constexpr std::size_t kMaxSteps = 400;

void CheckEveryWrittenFileIsATheme(const fuzz::HostileDrive& host) {
  for (const auto& [key, entry] : fuzz::SnapshotTree(host.drive())) {
    if (!S_ISREG(entry.mode)) continue;
    const auto before = host.initial().find(key);
    if (before != host.initial().end() && before->second == entry) continue;
    FUZZ_CHECK(entry.size == kThemeFileBytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  std::size_t lines = 0;
  const fuzz::HostileDrive host(input, kMaxSetupLines, lines);
  HeadlessBackend backend;
  for (std::size_t step = 0; step < kMaxSteps && !input.Empty(); ++step) fuzz::AddSessionStep(input, backend.script());
  ClearHostFaults();
  try {
    const DriveLayout layout{host.drive(), host.workingDir(), host.programFile()};
    const int code = RunProgram(backend, layout, editor::ThemeEditorMain);
    FUZZ_CHECK(code == 0);
  } catch (const ScriptFailure&) {
    // The session ended with the editor still running: as good an end.
  }
  ClearHostFaults();
  host.CheckBoundary();
  CheckEveryWrittenFileIsATheme(host);
  host.CheckNoTemporariesLeft();
  return 0;
}
