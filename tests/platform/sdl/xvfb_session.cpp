/*
 * Starts an Xvfb server, learns from it which display it took, and runs clients against that
 * display. The constructor hands the server the write end of a pipe and blocks until a number
 * arrives, so a constructed session has a display ready for clients. ClientEnvironment turns that
 * display into the variables a client needs, and XdoTool uses the same environment for its own
 * commands.
 */
#include "xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace tarvo::test {
namespace {

constexpr milliseconds kStartTimeout{10000};
constexpr milliseconds kToolTimeout{10000};

// Reads the display number the server writes when it is ready for clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    // The limit applies to each character, not to the whole number. End of file also ends the
    // loop, so a server that exits without writing gives an empty string.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(kStartTimeout.count())) <= 0) break;
    char c;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

}  // namespace

std::string XvfbSession::MissingTools() {
  std::string missing;
  for (const char* tool : {"Xvfb", "xdotool"}) {
    // The separator goes in front of the second name only: with both absent the result is "Xvfb,
    // xdotool".
    if (!InPath(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
  }
  return missing;
}

XvfbSession::XvfbSession(int depth) {
  int fds[2];
  // Close-on-exec keeps both ends from leaking into unrelated child processes.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x" + std::to_string(depth);
  try {
    // With -noreset the server keeps its state when its last client disconnects, which happens
    // often here as each helper opens and closes a connection of its own.
    server_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                                                "0", screen, "-nolisten", "tcp", "-noreset"},
                                       Environment::Inherited(), std::filesystem::path{}, fds[1]);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // This copy of the write end must be closed before reading; otherwise the pipe would never
  // report end of file if the server died, and the wait would last the full timeout.
  close(fds[1]);
  const std::string number = ReadDisplayNumber(fds[0]);
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
}

XvfbSession::~XvfbSession() = default;

Environment XvfbSession::ClientEnvironment() const {
  Environment environment = Environment::Inherited();
  // The host's Wayland and X authority settings belong to another session, so they are removed
  // rather than passed on.
  environment.Set("DISPLAY", display_)
      .Unset("WAYLAND_DISPLAY")
      .Unset("XAUTHORITY")
      .Set("SDL_VIDEODRIVER", "x11")
      .Set("SDL_AUDIODRIVER", "dummy")
      // The X and GL libraries keep caches the leak checker would report.
      .Set("LSAN_OPTIONS", "suppressions=" TARVO_LSAN_SUPPRESSIONS ":print_suppressions=0");
  return environment;
}

std::string XvfbSession::XdoTool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result = RunCommand(argv, ClientEnvironment(), kToolTimeout);
  // The message takes the first argument, so the list must hold at least the xdotool command.
  if (result.exitCode != 0) throw std::runtime_error("xdotool " + arguments.front() + " failed");
  return result.output;
}

}  // namespace tarvo::test
