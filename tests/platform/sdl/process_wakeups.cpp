/*
 * Judges whether a process is idle from the voluntary context switches the kernel counts for each
 * thread under /proc. ReadSleepCounts takes a snapshot, WakeupsBetween compares two, and
 * WaitUntilQuiet keeps taking them until no wake-up has shown for the wanted span.
 */
#include "process_wakeups.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace tarvo::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kLookEvery{50};

// The voluntary switches in a /proc status file; -1 when it is gone.
long VoluntarySwitches(const std::filesystem::path& status) {
  std::ifstream in(status);
  const std::string field = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

}  // namespace

SleepCounts ReadSleepCounts(pid_t pid) {
  SleepCounts counts;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  // With the error code, a task directory that cannot be opened gives an empty map instead of an
  // exception.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    const long switches = VoluntarySwitches(task.path() / "status");
    if (switches >= 0) counts[static_cast<pid_t>(std::stol(task.path().filename().string()))] = switches;
  }
  return counts;
}

long WakeupsBetween(const SleepCounts& before, const SleepCounts& after) {
  long wakeups = 0;
  for (const auto& [thread, switches] : after) {
    const auto earlier = before.find(thread);
    // A thread at 40 before and 43 now adds 3, a new one at 5 adds 5, and one that has ended adds
    // nothing.
    wakeups += switches - (earlier != before.end() ? earlier->second : 0);
  }
  return wakeups;
}

bool WaitUntilQuiet(pid_t pid, std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  SleepCounts last = ReadSleepCounts(pid);
  auto quietSince = Clock::now();
  while (Clock::now() < deadline) {
    std::this_thread::sleep_for(kLookEvery);
    const SleepCounts now = ReadSleepCounts(pid);
    if (WakeupsBetween(last, now) != 0) {
      // A wake-up starts the span over, and the newer snapshot becomes the base so that the same
      // switches are not counted twice.
      quietSince = Clock::now();
      last = now;
    } else if (Clock::now() - quietSince >= quiet) {
      return true;
    }
  }
  return false;
}

}  // namespace tarvo::test
