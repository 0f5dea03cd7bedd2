/*
 * Starts a program with its standard output on a pipe, reads that output against a deadline and
 * collects the exit code; RunCommand does all this in one call. Fill alone reads the pipe and adds
 * to buffer_, from which ReadLine cuts lines and ReadRest takes what is left. Wait keeps the code
 * in exitCode_, so a child it has collected is not waited for or signalled again.
 */
#include "support/child_process.h"

#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX, declared here
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace tarvo::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr milliseconds kGraceTime{2000};

// A deadline already past gives 0, because poll takes a negative time as waiting without end.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The pointers lead into the strings themselves, which must stay alive and unchanged while the
// list is used. The null marks its end.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // The shell's convention: a child ended by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

Environment Environment::Inherited() {
  Environment environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Split at the first sign only: "A=b=c" gives the name A and the value "b=c".
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) environment.variables_[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return environment;
}

Environment& Environment::Set(const std::string& name, const std::string& value) {
  variables_[name] = value;
  return *this;
}

Environment& Environment::Unset(const std::string& name) {
  variables_.erase(name);
  return *this;
}

std::vector<std::string> Environment::Entries() const {
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables_) entries.push_back(name + "=" + value);
  return entries;
}

bool InPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "");
  for (std::string dir; std::getline(directories, dir, ':');) {
    if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
                           const std::filesystem::path& workingDir, int keepFd) {
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copy made on its standard
  // output lacks the flag and stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  if (keepFd >= 0) {
    // dup2 onto itself clears close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd);
  }
  std::vector<std::string> arguments = argv;
  std::vector<std::string> entries = environment.Entries();
  const int error = posix_spawnp(&pid_, arguments.front().c_str(), &actions, nullptr, CStrings(arguments).data(),
                                 CStrings(entries).data());
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, reading would never come to the end of the output.
  close(pipeFds[1]);
  // posix_spawnp returns its error instead of setting errno. The destructor does not run after a
  // throw from here, so the read end is closed by hand.
  if (error != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));
  }
  output_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
  // Politely first: a killed X server leaves its socket and lock behind.
  if (!exitCode_) kill(pid_, SIGTERM);
  // Returns at once if the code is known. After the grace time SIGKILL, which cannot be caught,
  // makes the blocking waitpid below sure to collect the child.
  if (!Wait(kGraceTime)) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  close(output_);
}

// False means time up, end of output or an error alike; callers cannot tell which.
bool ChildProcess::Fill(Clock::time_point deadline) {
  pollfd fd{output_, POLLIN, 0};
  if (poll(&fd, 1, MillisecondsLeft(deadline)) <= 0) return false;
  char chunk[4096];
  const ssize_t n = read(output_, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<std::string> ChildProcess::ReadLine(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The buffer comes first, as one chunk can hold several lines. A last line without a newline
    // stays there for ReadRest.
    const std::size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    if (!Fill(deadline)) return std::nullopt;
  }
}

std::string ChildProcess::ReadRest(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Fill(deadline)) {
  }
  return std::exchange(buffer_, {});
}

std::optional<int> ChildProcess::Wait(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exitCode_) {
    int status = 0;
    // WNOHANG returns at once, so even a timeout of zero asks once.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exitCode_ = ExitCodeOf(status);
    } else if (Clock::now() >= deadline) {
      break;
    } else {
      std::this_thread::sleep_for(milliseconds(5));
    }
  }
  return exitCode_;
}

CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& environment, milliseconds timeout,
                         const std::filesystem::path& workingDir) {
  ChildProcess child(argv, environment, workingDir);
  CommandResult result;
  // Reading comes before waiting: a child blocked on a full pipe would never exit. Each of the two
  // gets the whole timeout, and if the child is still running at the throw, its destructor ends
  // it.
  result.output = child.ReadRest(timeout);
  const std::optional<int> code = child.Wait(timeout);
  if (!code) throw std::runtime_error(argv.front() + " did not finish in time");
  result.exitCode = *code;
  return result;
}

}  // namespace tarvo::test
