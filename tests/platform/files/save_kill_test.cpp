// A save killed at any moment leaves the old theme file or the new one,
// whole, and nothing that a later start would show or trip over: a helper
// that saves through the real drive again and again is killed (SIGKILL) at
// random moments, over and over on the same file, until several kills
// have landed inside a save.
//
// A temporary file of a killed save stays behind, hidden as a dot-file,
// until a later start looks into the directory: its name tells the process
// that made it, which is gone, so it is removed then, and never listed,
// opened or replaced before. (One whose process still runs may be another
// program's save in progress and stays.)
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX, declared here

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "helpers/save_generations.h"
#include "support/child_process.h"
#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/test_data.h"
#include "tarvo/platform/dos/dos_drive.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

// Kills go on until a few of them have landed inside a save, which most do
// where flushing takes time; on a file system in memory fewer do, so more
// kills are needed there.
constexpr int kFewestKills = 10;
constexpr int kMostKills = 200;
constexpr std::size_t kInterruptedSavesWanted = 3;
// Long enough to span a few saves whatever the disk: each one flushes the
// file and its directory.
constexpr int kLongestDelayUs = 4000;
constexpr milliseconds kPatience{30000};
constexpr std::string_view kTemporaryPrefix = ".~tarvo.";

// The host names in THEMES beside KILL.BIN: each must be a temporary of an
// interrupted save, hidden and never larger than the file it was to be.
std::set<std::string> Leftovers(const fs::path& themes) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(themes)) {
    const std::string name = entry.path().filename().string();
    if (name == "KILL.BIN") continue;
    EXPECT_TRUE(name.starts_with(kTemporaryPrefix)) << name;
    EXPECT_LE(entry.file_size(), static_cast<std::uintmax_t>(kThemeFileBytes)) << name;
    names.insert(name);
  }
  return names;
}

// Starts the helper, lets it save for a while and kills it; the generation
// it had reached must be on disk, whole, or one it had not yet replaced.
std::uint32_t KillWhileSaving(const fs::path& drive, std::uint32_t before, microseconds delay) {
  ChildProcess helper({(RuntimeDir() / "tarvo-save-loop").string(), drive.string()}, Environment::Inherited());
  const std::optional<std::string> ready = helper.ReadLine(kPatience);
  EXPECT_TRUE(ready && ready->starts_with("ready ")) << ready.value_or("(nothing)");
  if (!ready || !ready->starts_with("ready ")) return before;
  std::this_thread::sleep_for(delay);
  ::kill(std::stoi(ready->substr(6)), SIGKILL);
  EXPECT_EQ(helper.Wait(kPatience), 128 + SIGKILL);

  const std::optional<std::uint32_t> generation = GenerationOf(test::HostFileBytes(drive / "THEMES" / "KILL.BIN"));
  EXPECT_TRUE(generation.has_value()) << "THEMES/KILL.BIN is no whole file of any save";
  EXPECT_GT(generation.value_or(0), before) << "the file went back to an older save";
  return generation.value_or(before);
}

TEST(SaveKill, LeavesTheOldFileOrTheNewOneWholeAndNothingALaterStartShows) {
  const TempDir drive;
  fs::create_directory(drive.path() / "THEMES");
  std::ofstream(drive.path() / "THEMEEDIT").flush();
  std::mt19937 random(20261220);
  std::uint32_t generation = 0;
  std::set<std::string> interrupted;  // every leftover seen
  std::set<std::string> leftovers;
  for (int kill = 0; kill < kMostKills && !HasFailure(); ++kill) {
    if (kill >= kFewestKills && interrupted.size() >= kInterruptedSavesWanted) break;
    const microseconds delay{std::uniform_int_distribution<int>(0, kLongestDelayUs)(random)};
    generation = KillWhileSaving(drive.path(), generation, delay);
    leftovers = Leftovers(drive.path() / "THEMES");
    // Each helper's start removed what the one before it left.
    EXPECT_LE(leftovers.size(), 1u) << "leftovers of earlier kills stayed";
    interrupted.insert(leftovers.begin(), leftovers.end());
  }
  // Otherwise the kills fell between saves, and showed little.
  EXPECT_GE(interrupted.size(), kInterruptedSavesWanted) << "too few kills interrupted a save";

  // A later start: the leftovers are not there for DOS, are gone once it
  // has looked, and a save leaves nothing new.
  DosDrive later(drive.path(), drive.path(), drive.path() / "THEMEEDIT");
  DirectorySearch search;
  std::vector<std::string> listed;
  for (later.FindFirst("C:\\THEMES\\*.*", kAttrEveryKind, search); later.SearchError() == kDosOk;
       later.FindNext(search)) {
    listed.push_back(search.name);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{".", "..", "KILL.BIN"}));
  EXPECT_EQ(Leftovers(drive.path() / "THEMES"), std::set<std::string>{});
  const auto next = EncodeThemeFile(SaveGeneration(generation + 1));
  DosFile file(later);
  ASSERT_TRUE(file.Create("C:\\THEMES\\KILL.BIN"));
  EXPECT_EQ(file.Write(next), next.size());
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(GenerationOf(test::HostFileBytes(drive.path() / "THEMES" / "KILL.BIN")), generation + 1);
  EXPECT_EQ(Leftovers(drive.path() / "THEMES"), std::set<std::string>{});
}

}  // namespace
}  // namespace tarvo::test
