#pragma once
// How often a running process has been woken: every time one of its
// threads gives up the processor of its own accord (it waits for input, a
// timeout or a lock) the kernel counts a voluntary switch, so a process
// that truly waits for nothing adds none, however loaded the machine is.
#include <sys/types.h>

#include <chrono>
#include <map>

namespace tarvo::test {

// Voluntary switches so far, by thread id.
using SleepCounts = std::map<pid_t, long>;

SleepCounts ReadSleepCounts(pid_t pid);

// Times the threads of `after` went to sleep since `before` (a thread that
// came meanwhile counts from 0).
long WakeupsBetween(const SleepCounts& before, const SleepCounts& after);

// Waits until the process has gone `quiet` without a wake-up; false when
// that has not happened by `timeout`.
bool WaitUntilQuiet(pid_t pid, std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);

}  // namespace tarvo::test
