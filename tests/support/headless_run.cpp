#include "support/headless_run.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "support/test_data.h"
#include "tarvo/core/program.h"

namespace tarvo::test {

TempDir::TempDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("tarvo-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code error;
  // Read-only fixtures must not stop the clean-up.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // A link's target may lie outside the test's directory: leave it alone.
    if (it->is_symlink(error)) continue;
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

HeadlessRun::HeadlessRun(HeadlessBackend::Options options) : backend_(std::move(options)), workingDir_(root_.path()) {
  WriteFile("THEMEEDIT", {});
}

int HeadlessRun::Run(const std::function<void()>& body) {
  return RunProgram(backend_, DriveLayout{root(), workingDir_, root() / "THEMEEDIT", writers_}, body);
}

void HeadlessRun::WriteFile(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) const {
  const auto file = root() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> HeadlessRun::ReadFile(const std::filesystem::path& relative) const {
  std::ifstream in(root() / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + (root() / relative).string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void InstallIcons(const HeadlessRun& run) {
  const std::filesystem::path built = RuntimeDir() / "ICONS";
  std::filesystem::create_directories(run.root() / "ICONS");
  for (const auto& entry : std::filesystem::directory_iterator(built)) {
    std::filesystem::copy_file(entry.path(), run.root() / "ICONS" / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace tarvo::test
