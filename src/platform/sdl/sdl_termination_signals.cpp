#include "tarvo/platform/sdl/sdl_termination_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigwait and pthread_sigmask are POSIX, declared here
#include <unistd.h>

#include <atomic>
#include <thread>

namespace tarvo {
namespace {

std::atomic<bool> requested{false};

sigset_t TerminationSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

// The first signal is a request; the next one ends the process with it.
[[noreturn]] void WaitForSignals(sigset_t signals) {
  bool seen = false;
  for (;;) {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) continue;
    if (!seen) {
      seen = true;
      requested = true;
      // Wakes a pump that waits for events; before the window opens the
      // push fails, and the first pump finds the request anyway.
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
      continue;
    }
    ::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    _exit(128 + signal);
  }
}

}  // namespace

void TakeTerminationSignalsAsCloseRequests() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  const sigset_t signals = TerminationSignals();
  if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return;
  std::thread(WaitForSignals, signals).detach();
}

bool TakeTerminationRequest() { return requested.exchange(false); }

}  // namespace tarvo
