// What the host may do to a file while the project reads or writes it: a
// FIFO put where the file was never makes a read wait (neither a
// whole-file read nor the drive's open), and a write reaches its target by
// its directory, so a path at the host's length limit is written although
// its temporary file's full path would be longer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>  // NOLINT(modernize-deprecated-headers): renameat2 is declared here
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Reads go on until this many found the file and as many the FIFO.
constexpr int kEachWanted = 100;
constexpr auto kPatience = std::chrono::seconds(20);

// A regular file and a FIFO trade places again and again while reads of
// the file's name go on: every read must end by itself, with the file's
// content or a refusal. A read that waits on the FIFO is woken by a writer
// once the time is up, and fails the test.
void ReadWhileAFifoTakesTurns(const fs::path& dir, const std::function<bool()>& readOnce) {
  std::ofstream(dir / "SWAP.BIN") << "file";
  ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0644), 0);
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop) {
      ::renameat2(AT_FDCWD, (dir / "SWAP.BIN").c_str(), AT_FDCWD, (dir / "PIPE").c_str(), RENAME_EXCHANGE);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  auto reads = std::async(std::launch::async, [&] {
    std::array<int, 2> outcomes{};  // refused, read
    while ((outcomes[0] < kEachWanted || outcomes[1] < kEachWanted) && std::chrono::steady_clock::now() < deadline) {
      ++outcomes[readOnce() ? 1 : 0];
    }
    return outcomes;
  });
  const bool ended = reads.wait_for(kPatience + std::chrono::seconds(1)) == std::future_status::ready;
  stop = true;
  swapper.join();
  if (!ended) {
    // Whichever name the FIFO has now, a writer there lets the read go on.
    for (const char* name : {"SWAP.BIN", "PIPE"}) {
      const int fd = ::open((dir / name).c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  }
  EXPECT_TRUE(ended) << "a read waited on the FIFO";
  const std::array<int, 2> outcomes = reads.get();
  EXPECT_GE(outcomes[0], kEachWanted) << "too few reads met the FIFO";
  EXPECT_GE(outcomes[1], kEachWanted) << "too few reads met the file";
}

TEST(FileRaces, AReadNeverWaitsOnAFifoPutWhereTheFileWas) {
  const test::TempDir dir;
  ReadWhileAFifoTakesTurns(dir.path(), [&] {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const bool read = ReadWholeFile(dir.path() / "SWAP.BIN", 64, bytes, error);
    EXPECT_TRUE(!read || std::string(bytes.begin(), bytes.end()) == "file");
    return read;
  });
}

TEST(FileRaces, ADriveOpenNeverWaitsOnAFifoPutWhereTheFileWas) {
  const test::TempDir dir;
  DosDrive drive(dir.path(), dir.path(), dir.path() / "THEMEEDIT");
  ReadWhileAFifoTakesTurns(dir.path(), [&] {
    DosFile file(drive);
    const bool opened = file.Open("SWAP.BIN", OpenMode::kReadOnly);
    drive.TakePendingError();
    if (opened) static_cast<void>(file.Close());
    return opened;
  });
}

// Directories whose path, with a one-letter name in the last, is a few
// bytes short of the host's limit.
fs::path DeepDirectory(const fs::path& base) {
  fs::path dir = base;
  const std::size_t wanted = PATH_MAX - 4;
  while (dir.string().size() + 2 < wanted) {
    const std::size_t room = wanted - dir.string().size() - 2;
    dir /= std::string(std::min<std::size_t>(room, NAME_MAX), 'd');
    fs::create_directory(dir);
  }
  return dir;
}

TEST(FileRaces, ATargetAtTheLengthLimitIsWrittenThoughItsTemporaryPathWouldBeLonger) {
  const test::TempDir base;
  const fs::path target = DeepDirectory(base.path()) / "x";
  ASSERT_GE(target.string().size() + std::string_view("/.~tarvo.1.0.tmp").size(), std::size_t{PATH_MAX});
  const std::vector<std::uint8_t> bytes{'n', 'e', 'w'};
  std::string error;
  EXPECT_TRUE(WriteWholeFile(target, bytes, error)) << error;
  EXPECT_EQ(test::HostFileText(target), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tarvo
