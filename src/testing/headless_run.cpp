/*
 * Runs a program's body through the real program loop over a scripted backend, with a temporary
 * directory as its drive. The constructor leaves an empty program file there, and a test may add
 * more before it starts. Run reads the working directory and the writers when it is called, so
 * both must be set by then. RunAsTest wraps Run and turns the exit code or a script's verdict into
 * one printed line and a 0 or 1.
 */
#include "tarvo/testing/headless_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "tarvo/core/program.h"

namespace tarvo {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp makes the directory under a name no other run can have.
  std::string name = (fs::temp_directory_path() / "tarvo-test-XXXXXX").string();
  // The X's are replaced in place, so name must be a writable buffer and holds the real path only
  // after success.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory " + name);
  path_ = name;
}

TempDir::~TempDir() {
  std::error_code error;
  // Read-only fixtures must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // A link's target may lie outside the test's directory: leave it alone.
    if (it->is_symlink(error)) continue;
    // Done before the iterator moves on, so a directory without read permission is opened up
    // before the walk descends into it.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  // The walk yields only what lies beneath path_, and removing entries needs write permission on
  // the directory that holds them.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path_, error);
}

// root_ is declared before workingDir_ in the class, so the directory exists when its path is
// copied; that order must stay.
HeadlessRun::HeadlessRun(HeadlessBackend::Options options, std::string programFile)
    : backend_(std::move(options)), workingDir_(root_.path()), programFile_(std::move(programFile)) {
  WriteFile(programFile_, {});
}

int HeadlessRun::Run(const std::function<void()>& body) {
  return RunProgram(backend_, DriveLayout{root(), workingDir_, root() / programFile_, writers_}, [&] {
    CurrentPlatform().host().SetReadmeAddress(std::string(kHeadlessReadmeAddress));
    body();
  });
}

int HeadlessRun::RunAsTest(const std::function<void()>& body, int expectedExitCode) {
  std::string failure;
  try {
    const int code = Run(body);
    if (code != expectedExitCode) {
      failure = "the program ended with " + std::to_string(code) + " instead of " + std::to_string(expectedExitCode);
    }
  } catch (const ScriptFailure& verdict) {
    // CheckFailure derives from ScriptFailure, so failed screen checks end here too; other
    // exceptions pass on to the caller.
    failure = std::string(verdict.what()) + ", at the script's " + script().LastLabel();
  }
  if (failure.empty()) {
    std::cout << "passed\n";
    return 0;
  }
  std::cout << "FAILED: " << failure << '\n';
  return 1;
}

void HeadlessRun::WriteFile(const fs::path& relative, const std::vector<std::uint8_t>& bytes) const {
  const auto file = root() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> HeadlessRun::ReadFile(const fs::path& relative) const {
  std::ifstream in(root() / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + (root() / relative).string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void HeadlessRun::CopyFiles(const fs::path& from, const fs::path& relative) const {
  fs::create_directories(root() / relative);
  for (const auto& entry : fs::directory_iterator(from)) {
    // The copy is flat: subdirectories are skipped, not descended into.
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), root() / relative / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

bool HeadlessRun::AddProgramData() const {
  std::error_code error;
  // Linux's link to the running executable, which makes the search independent of the working
  // directory. If it cannot be read, error stays set, both directories are skipped and the result
  // is false.
  const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path();
  bool found = false;
  for (const char* dir : {"ICONS", "THEMES"}) {
    if (error || !fs::is_directory(beside / dir)) continue;
    CopyFiles(beside / dir, dir);
    found = true;
  }
  return found;
}

}  // namespace tarvo
