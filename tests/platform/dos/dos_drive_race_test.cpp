// The drive's boundary while another process moves its directories: a
// directory the drive has looked up, swapped for a link to a directory
// outside between the lookup and the use (renameat2 with RENAME_EXCHANGE,
// again and again), never takes a read, a save or its temporary file
// outside. Each use either reaches the real directory or fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>  // NOLINT(modernize-deprecated-headers): renameat2 is declared here

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "tarvo/platform/dos/dos_drive.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Uses go on until this many saves and reads have each succeeded, and the
// directories were swapped as often, or the time is up.
constexpr int kWanted = 100;
constexpr std::chrono::seconds kLongest{20};

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Swaps two entries of one directory until stopped, pausing a little
// between swaps at random, so that uses meet either state and the moments
// between.
class Swapper {
 public:
  Swapper(fs::path a, fs::path b) : a_(std::move(a)), b_(std::move(b)), thread_([this] { Run(); }) {}
  ~Swapper() {
    stop_ = true;
    thread_.join();
    // Back as they were, whichever way round the last swap left them.
    if (fs::is_symlink(a_)) ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE);
  }
  Swapper(const Swapper&) = delete;
  Swapper& operator=(const Swapper&) = delete;
  int swaps() const { return swaps_; }

 private:
  void Run() {
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> pause(0, 300);
    while (!stop_) {
      if (::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE) == 0) ++swaps_;
      std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    }
  }
  fs::path a_, b_;
  std::atomic<bool> stop_{false};
  std::atomic<int> swaps_{0};
  std::thread thread_;
};

TEST(DosDriveRace, ADirectorySwappedForALinkOutsideNeverTakesAReadOrASaveThere) {
  const test::TempDir drive;
  const test::TempDir outside;
  fs::create_directory(drive.path() / "THEMES");
  std::ofstream(drive.path() / "THEMES/NIGHT.BIN") << "inside";
  std::ofstream(outside.path() / "NIGHT.BIN") << "outside";
  fs::create_directory_symlink(outside.path(), drive.path() / "ELSEWHERE");
  DosDrive dos(drive.path(), drive.path(), drive.path() / "THEMEEDIT");

  int saved = 0;
  int read = 0;
  {
    const Swapper swapper(drive.path() / "THEMES", drive.path() / "ELSEWHERE");
    const auto deadline = std::chrono::steady_clock::now() + kLongest;
    for (int round = 0; (saved < kWanted || read < kWanted || swapper.swaps() < kWanted) &&
                        std::chrono::steady_clock::now() < deadline;
         ++round) {
      DosFile file(dos);
      if (file.Create("THEMES\\NIGHT.BIN") && file.Write(Bytes("saved")) == 5 && file.Close()) {
        ++saved;
      }
      dos.TakePendingError();
      if (file.Open("THEMES\\NIGHT.BIN", OpenMode::kReadOnly)) {
        std::string content(16, '\0');
        content.resize(file.Read({reinterpret_cast<std::uint8_t*>(content.data()), content.size()}));
        EXPECT_NE(content, "outside") << "read through the swapped link in round " << round;
        static_cast<void>(file.Close());
        ++read;
      }
      dos.TakePendingError();
    }
    EXPECT_GE(swapper.swaps(), kWanted) << "the directories were hardly swapped";
  }
  // Enough uses fell between swaps, or the test showed nothing.
  EXPECT_GE(saved, kWanted);
  EXPECT_GE(read, kWanted);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(outside.path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"NIGHT.BIN"}));
  EXPECT_EQ(test::HostFileText(outside.path() / "NIGHT.BIN"), "outside");
  EXPECT_EQ(test::HostFileText(drive.path() / "THEMES/NIGHT.BIN"), "saved");
}

}  // namespace
}  // namespace tarvo
