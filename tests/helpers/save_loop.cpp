// The kill test's victim: saves THEMES\KILL.BIN through the drive again and
// again, as the editor's Save does, until it is killed. Each save writes
// the next generation after the one on disk when it started; once the
// first save is done it prints "ready <pid>".
// Usage: tarvo-save-loop DRIVE-DIR
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "helpers/save_generations.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/core/program.h"
#include "tarvo/platform/headless/headless_backend.h"

namespace {

using namespace tarvo;

constexpr std::string_view kSavedFile = "C:\\THEMES\\KILL.BIN";

[[noreturn]] void SaveForever() {
  std::array<std::uint8_t, kThemeFileBytes> bytes{};
  const bool found = ReadFileOfSize(kSavedFile, OpenMode::kReadOnly, kThemeFileBytes, bytes);
  std::uint32_t generation = found ? test::GenerationOf(bytes).value_or(0) : 0;
  for (bool first = true;; first = false) {
    if (!CreateFileWith(kSavedFile, EncodeThemeFile(test::SaveGeneration(++generation)))) {
      std::printf("save %u failed\n", generation);
      std::exit(1);
    }
    if (first) {
      std::printf("ready %d\n", static_cast<int>(::getpid()));
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvo-save-loop DRIVE-DIR\n");
    return 2;
  }
  const std::filesystem::path drive = argv[1];
  HeadlessBackend backend;
  return RunProgram(backend, DriveLayout{drive, drive, drive / "THEMEEDIT"}, SaveForever);
}
