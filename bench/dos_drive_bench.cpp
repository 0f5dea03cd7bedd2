// The DOS drive keeps each directory's listing while the kernel reports it
// unchanged, and reads it again after any change. These measure a lookup
// and a listing in directories of the sizes the file open dialog browses,
// each against the host doing the same in the same rounds (timed_rounds.h):
// opening the file by its host name, and iterating the directory with
// std::filesystem (with the status a listing shows).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/testing/headless_run.h"
#include "timed_rounds.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// A drive with THEMES holding count files, every other one a long name
// that needs an alias.
class BenchDrive {
 public:
  explicit BenchDrive(int count) : root_(dir_.path()) {
    fs::create_directories(root_ / "THEMES");
    for (int i = 0; i < count; ++i) {
      const std::string name =
          i % 2 ? "Long Theme Name " + std::to_string(i) + ".bin" : "T" + std::to_string(i) + ".BIN";
      std::ofstream(root_ / "THEMES" / name) << "theme";
    }
    drive_ = std::make_unique<DosDrive>(root_, root_, root_ / "THEMEEDIT");
  }
  BenchDrive(const BenchDrive&) = delete;
  BenchDrive& operator=(const BenchDrive&) = delete;

  DosDrive& drive() { return *drive_; }
  const fs::path& root() const { return root_; }

 private:
  TempDir dir_;
  fs::path root_;
  std::unique_ptr<DosDrive> drive_;
};

// A row whose drive does not hold what it claims measures something else:
// it is skipped with the reason.
bool FixtureHolds(benchmark::State& state, bool holds, const char* claim) {
  if (!holds) state.SkipWithError(claim);
  return holds;
}

int ListThemes(DosDrive& drive) {
  DirectorySearch rec;
  int found = 0;
  for (drive.FindFirst("C:\\THEMES\\*.*", kAttrDirectory, rec); drive.SearchError() == kDosOk; drive.FindNext(rec)) {
    ++found;
  }
  return found;
}

// The drive's listing of THEMES holds every host file there, and "." and "..".
bool ListsEveryFile(benchmark::State& state, BenchDrive& bench) {
  const auto files = std::distance(fs::directory_iterator(bench.root() / "THEMES"), fs::directory_iterator());
  return FixtureHolds(state, ListThemes(bench.drive()) == files + 2, "the drive does not list every file of THEMES");
}

// The host's listing: every entry with the status a DOS listing shows.
std::uintmax_t IterateWithStatus(const fs::path& dir) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

void BM_ListDirectory(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  const fs::path themes = bench.root() / "THEMES";
  if (!ListsEveryFile(state, bench)) return;
  bench::TimeInRounds(state, [&] { benchmark::DoNotOptimize(ListThemes(bench.drive())); },
                      {{"filesystem_iteration", [&] { benchmark::DoNotOptimize(IterateWithStatus(themes)); }}});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListDirectory)->Arg(16)->Arg(256)->Arg(2048)->Arg(10000)->Apply(bench::InRounds);

// The first listing after a change reads the directory again: a file
// written, then the listing, against the same write and the host's
// listing.
void BM_ListChangedDirectory(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  const fs::path themes = bench.root() / "THEMES";
  const fs::path marker = themes / "MARKER";
  int turn = 0;
  std::ofstream(marker) << turn;
  if (!ListsEveryFile(state, bench)) return;
  bench::TimeInRounds(state,
                      [&] {
                        std::ofstream(marker) << ++turn;
                        benchmark::DoNotOptimize(ListThemes(bench.drive()));
                      },
                      {{"filesystem_iteration", [&] {
                          std::ofstream(marker) << ++turn;
                          benchmark::DoNotOptimize(IterateWithStatus(themes));
                        }}});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListChangedDirectory)->Arg(256)->Arg(10000)->Apply(bench::InRounds);

void BM_OpenByAlias(benchmark::State& state) {
  BenchDrive bench(static_cast<int>(state.range(0)));
  // LONGTH~1.BIN is the first long name, "Long Theme Name 1.bin".
  const fs::path hostFile = bench.root() / "THEMES" / "Long Theme Name 1.bin";
  const std::optional<fs::path> aliased = bench.drive().HostPath("C:\\THEMES\\LONGTH~1.BIN");
  if (!FixtureHolds(state, aliased && aliased->filename() == hostFile.filename(),
                    "C:\\THEMES\\LONGTH~1.BIN does not name Long Theme Name 1.bin")) {
    return;
  }
  DosFile file(bench.drive());
  bench::TimeInRounds(state,
                      [&] {
                        benchmark::DoNotOptimize(file.Open("C:\\THEMES\\LONGTH~1.BIN", OpenMode::kReadOnly));
                        benchmark::DoNotOptimize(file.Close());
                      },
                      {{"host_open", [&] {
                          const int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
                          benchmark::DoNotOptimize(fd);
                          ::close(fd);
                        }}});
}
BENCHMARK(BM_OpenByAlias)->Arg(16)->Arg(256)->Arg(2048)->Arg(10000)->Apply(bench::InRounds);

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
  DosFile file(bench.drive());
  if (!FixtureHolds(state, file.Open("C:\\THEMES\\T0.BIN", OpenMode::kReadOnly) && file.Close(),
                    "C:\\THEMES\\T0.BIN is not on the drive")) {
    return;
  }
  bench::TimeInRounds(state,
                      [&] {
                        touch();
                        benchmark::DoNotOptimize(file.Open("C:\\THEMES\\T0.BIN", OpenMode::kReadOnly));
                        benchmark::DoNotOptimize(file.Close());
                      },
                      {{"host_open", [&] {
                          touch();
                          const int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
                          benchmark::DoNotOptimize(fd);
                          ::close(fd);
                        }}});
}
BENCHMARK(BM_LookupInChangedDirectory)->Arg(16)->Arg(10000)->Apply(bench::InRounds);

}  // namespace
}  // namespace tarvo
