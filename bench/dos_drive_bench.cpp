// The DOS drive keeps each directory's listing while the kernel reports it
// unchanged, and reads it again after any change. These measure a lookup
// and a listing in directories of the sizes the file open dialog browses,
// each against the host doing the same in the same run: opening the file by
// its host name, and iterating the directory with std::filesystem (with the
// status a listing shows).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tarvo/platform/dos/dos_drive.h"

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
      const std::string name =
          i % 2 ? "Long Theme Name " + std::to_string(i) + ".bin" : "T" + std::to_string(i) + ".BIN";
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
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
  std::unique_ptr<DosDrive> drive_;
};

using Clock = std::chrono::steady_clock;

// The best of a few rounds, so one preempted round does not skew the base.
template <class Work>
double NanosecondsPer(Work&& work, int repetitions) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < repetitions; ++i) work();
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / repetitions);
  }
  return best;
}

// The loop's own time per iteration over the host's, both in this run.
void ReportRatio(benchmark::State& state, Clock::time_point start, double hostNs, const char* counter) {
  const double perIteration =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters[counter] = perIteration / hostNs;
}

int ListThemes(DosDrive& drive) {
  DirectorySearch rec;
  int found = 0;
  for (drive.FindFirst("C:\\THEMES\\*.*", kAttrDirectory, rec); drive.SearchError() == kDosOk; drive.FindNext(rec)) {
    ++found;
  }
  return found;
}

void BM_ListDirectory(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  const fs::path themes = bench.root() / "THEMES";
  const double hostNs = NanosecondsPer(
      [&] {
        std::uintmax_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(themes)) {
          if (entry.is_regular_file()) bytes += entry.file_size();
        }
        benchmark::DoNotOptimize(bytes);
      },
      20);
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(ListThemes(bench.drive()));
  ReportRatio(state, start, hostNs, "vs_filesystem_iteration");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListDirectory)->Arg(16)->Arg(256)->Arg(2048)->Arg(10000);

// The first listing after a change reads the directory again.
void BM_ListChangedDirectory(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  const fs::path marker = bench.root() / "THEMES" / "MARKER";
  int turn = 0;
  for (auto _ : state) {
    std::ofstream(marker) << ++turn;
    benchmark::DoNotOptimize(ListThemes(bench.drive()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListChangedDirectory)->Arg(256)->Arg(10000);

void BM_OpenByAlias(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  // LONGTH~1.BIN is the first long name, "Long Theme Name 1.bin".
  const fs::path hostFile = bench.root() / "THEMES" / "Long Theme Name 1.bin";
  const double hostNs = NanosecondsPer(
      [&] {
        const int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(fd);
        ::close(fd);
      },
      2000);
  DosFile file(bench.drive());
  const auto start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.Open("C:\\THEMES\\LONGTH~1.BIN", OpenMode::kReadOnly));
    benchmark::DoNotOptimize(file.Close());
  }
  ReportRatio(state, start, hostNs, "vs_host_open");
}
BENCHMARK(BM_OpenByAlias)->Arg(16)->Arg(256)->Arg(2048)->Arg(10000);

// One name looked up in a directory just changed, as at start-up: the
// directory's names are read again, but only the entry found has its
// status read, so the cost grows with the names alone. The change is a new
// time on a marker file (a rewrite would make the file system flush it);
// the base makes the same change and opens the file by its host name.
void BM_LookupInChangedDirectory(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  const fs::path marker = bench.root() / "THEMES" / "MARKER";
  const fs::path hostFile = bench.root() / "THEMES" / "T0.BIN";
  std::ofstream(marker) << "marker";
  const auto touch = [&marker] { ::utimensat(AT_FDCWD, marker.c_str(), nullptr, 0); };
  const double hostNs = NanosecondsPer(
      [&] {
        touch();
        const int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(fd);
        ::close(fd);
      },
      200);
  DosFile file(bench.drive());
  if (!file.Open("C:\\THEMES\\T0.BIN", OpenMode::kReadOnly) || !file.Close()) {
    state.SkipWithError("C:\\THEMES\\T0.BIN is not on the drive");
    return;
  }
  const auto start = Clock::now();
  for (auto _ : state) {
    touch();
    benchmark::DoNotOptimize(file.Open("C:\\THEMES\\T0.BIN", OpenMode::kReadOnly));
    benchmark::DoNotOptimize(file.Close());
  }
  ReportRatio(state, start, hostNs, "vs_host_open");
}
BENCHMARK(BM_LookupInChangedDirectory)->Arg(16)->Arg(10000);

}  // namespace
}  // namespace tarvo
