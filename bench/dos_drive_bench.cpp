// The DOS drive lists a host directory on every lookup (so it sees the
// host as it changes, while the names it gave stay put); these measure what
// that costs for directories of the sizes the file open dialog browses.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/platform/dos/dos_drive.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// A drive with THEMES holding count files, every other one a long name
// that needs an alias.
class BenchDrive {
 public:
  explicit BenchDrive(int count) {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("tarvo-bench-" + std::to_string(random()));
    fs::create_directories(root_ / "THEMES");
    for (int i = 0; i < count; ++i) {
      const std::string name = i % 2 ? "Long Theme Name " + std::to_string(i) + ".bin"
                                     : "T" + std::to_string(i) + ".BIN";
      std::ofstream(root_ / "THEMES" / name) << "theme";
    }
    drive_ = std::make_unique<DosDrive>(root_, root_, root_ / "THEMEEDIT");
  }
  ~BenchDrive() {
    drive_.reset();
    std::error_code error;
    fs::remove_all(root_, error);
  }
  BenchDrive(const BenchDrive&) = delete;
  BenchDrive& operator=(const BenchDrive&) = delete;

  DosDrive& drive() { return *drive_; }

 private:
  fs::path root_;
  std::unique_ptr<DosDrive> drive_;
};

void BM_ListDirectory(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  DirectorySearch rec;
  for (auto _ : state) {
    int found = 0;
    DosDrive& drive = bench.drive();
    for (drive.FindFirst("C:\\THEMES\\*.*", kAttrDirectory, rec); drive.SearchError() == kDosOk;
         drive.FindNext(rec)) {
      ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListDirectory)->Arg(16)->Arg(256)->Arg(2048);

void BM_OpenByAlias(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  DosFile file(bench.drive());
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.Open("C:\\THEMES\\LONGTH~1.BIN", OpenMode::kReadOnly));
    benchmark::DoNotOptimize(file.Close());
  }
}
BENCHMARK(BM_OpenByAlias)->Arg(16)->Arg(256)->Arg(2048);

}  // namespace
}  // namespace tarvo
