#include <iostream>
#include <string_view>
#include <vector>

#include "tarvo/core/program.h"
#include "tarvo/entry/run_main.h"
#include "tarvo/platform/sdl/sdl_backend.h"
#include "tarvo/platform/sdl/sdl_termination_signals.h"

namespace tarvo {

int RunMain(int argc, char** argv, const HostProgram& program, const std::function<void()>& body,
            const EntryOptions& /*options*/) {
  // Before any thread starts: SIGTERM and SIGHUP then ask to close.
  TakeTerminationSignalsAsCloseRequests();
  // The shell's own name for the program is not an option.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  DriveLayout layout;
  if (const auto done = ReadHostOptions(arguments, program, layout, std::cout, std::cerr)) return *done;
  SdlBackend backend;
  return RunProgram(backend, layout, body);
}

}  // namespace tarvo
