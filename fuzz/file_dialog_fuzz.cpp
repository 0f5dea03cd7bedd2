// The file open dialog over fuzzed host trees (hostile_drive.h): after the
// layout and "---" come a line with the pattern, a line with the start
// directory, and a user's session (fuzz_session.h). Whatever the user
// does:
// - the dialog returns nothing, or the DOS path of a plain file of the
//   drive, which the drive finds under that path;
// - the current directory is the one before, and the screen beneath is
//   back as it was;
// - nothing outside the drive changed, and no entry it hides was touched.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_session.h"
#include "hostile_drive.h"
#include "tarvo/core/application.h"
#include "tarvo/core/program.h"
#include "tarvo/core/screen.h"
#include "tarvo/dialogs/file_open_dialog.h"
#include "tarvo/platform/files/host_faults.h"
#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/platform.h"

namespace {

using namespace tarvo;
namespace fs = std::filesystem;

constexpr std::size_t kMaxSetupLines = 80;
constexpr std::size_t kMaxSteps = 300;
constexpr std::size_t kMaxTypedLength = 80;

void CheckChosen(const ShortString& chosen, const fs::path& root) {
  if (chosen.empty()) return;
  FUZZ_CHECK(chosen.starts_with("C:\\"));
  const std::optional<fs::path> host = Dos().HostPath(chosen);
  FUZZ_CHECK(host.has_value());
  struct stat info {};
  FUZZ_CHECK(::stat(host->c_str(), &info) == 0 && S_ISREG(info.st_mode));
  std::error_code error;
  FUZZ_CHECK(fuzz::Inside(root, fs::canonical(*host, error)) && !error);
}

void ShowDialog(std::string_view pattern, std::string_view directory, const fs::path& root) {
  Application app;
  Screen().Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  const std::string before = Dos().CurrentDirectory(0);
  const auto pixels = Screen().Pixels();
  const std::vector<std::uint8_t> beneath(pixels.begin(), pixels.end());
  const ShortString chosen = ShowFileOpenDialog(pattern, directory);
  FUZZ_CHECK(Dos().CurrentDirectory(0) == before);
  const auto after = Screen().Pixels();
  FUZZ_CHECK(std::equal(after.begin(), after.end(), beneath.begin(), beneath.end()));
  CheckChosen(chosen, root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  std::size_t lines = 0;
  const fuzz::HostileDrive host(input, kMaxSetupLines, lines);
  const std::string pattern(input.Line().substr(0, kMaxTypedLength));
  const std::string directory(input.Line().substr(0, kMaxTypedLength));
  HeadlessBackend backend;
  for (std::size_t step = 0; step < kMaxSteps && !input.Empty(); ++step) fuzz::AddSessionStep(input, backend.script());
  ClearHostFaults();
  const fs::path root = fs::canonical(host.drive());
  try {
    const DriveLayout layout{host.drive(), host.workingDir(), host.programFile()};
    FUZZ_CHECK(RunProgram(backend, layout, [&] { ShowDialog(pattern, directory, root); }) == 0);
  } catch (const ScriptFailure&) {
    // The session ended with the dialog still open.
  }
  ClearHostFaults();
  host.CheckBoundary();
  return 0;
}
