#include <iostream>
#include <string_view>
#include <vector>

#include "gallery/gallery.h"
#include "tarvo/core/host_options.h"
#include "tarvo/core/program.h"
#include "tarvo/platform/sdl/sdl_backend.h"
#include "tarvo/platform/sdl/sdl_termination_signals.h"

int main(int argc, char** argv) {
  // Before any thread starts: SIGTERM and SIGHUP then ask to close.
  tarvo::TakeTerminationSignalsAsCloseRequests();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  tarvo::DriveLayout layout;
  const tarvo::HostProgram program{"tarvo-gallery",
                                   "Every control and frame style of the Tarvo UI Library, in a window."};
  if (const auto done = tarvo::ReadHostOptions(arguments, program, layout, std::cout, std::cerr)) return *done;
  tarvo::SdlBackend backend;
  return tarvo::RunProgram(backend, layout, tarvo::gallery::GalleryMain);
}
