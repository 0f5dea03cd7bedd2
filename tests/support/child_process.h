#pragma once
// Programs the end-to-end tests start: the X server, xdotool and the probe.
// A child that is still running when its object goes is killed, so a
// failing test leaves nothing behind.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

using std::chrono::milliseconds;

// An environment to start a child with, based on this process's own.
class Environment {
 public:
  static Environment Inherited();
  Environment& Set(const std::string& name, const std::string& value);
  Environment& Unset(const std::string& name);
  std::vector<std::string> Entries() const;

 private:
  std::map<std::string, std::string> variables_;
};

// Whether a program is found along PATH.
bool InPath(const std::string& program);

class ChildProcess {
 public:
  // Starts argv[0] (looked up along PATH) with its standard output on a
  // pipe; throws std::runtime_error when it cannot start. keepFd stays open
  // in the child.
  ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
               const std::filesystem::path& workingDir = {}, int keepFd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of standard output without its line break; nothing at
  // the end of the output or when the timeout passes first.
  std::optional<std::string> ReadLine(milliseconds timeout);
  // The rest of the output, up to the end or the timeout.
  std::string ReadRest(milliseconds timeout);
  // The exit code (128 + signal when killed); nothing while still running
  // at the timeout.
  std::optional<int> Wait(milliseconds timeout);
  pid_t pid() const { return pid_; }

 private:
  // Reads what is there into buffer_; false at the end or the timeout.
  bool Fill(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int output_ = -1;
  std::string buffer_;
  std::optional<int> exitCode_;
};

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// Runs a program to its end, failing with std::runtime_error when it takes
// longer than the timeout.
CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& environment, milliseconds timeout,
                         const std::filesystem::path& workingDir = {});

}  // namespace tarvo::test
