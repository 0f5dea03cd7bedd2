#include <iostream>
#include <string_view>
#include <vector>

#include "core/host_options.h"
#include "core/platform/sdl/sdl_backend.h"
#include "core/program.h"
#include "gallery/gallery.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  tarvo::DriveLayout layout;
  const tarvo::HostProgram program{"tarvo-gallery",
                                   "Every control and frame style of the Tarvo UI Library, in a window."};
  if (const auto done = tarvo::ReadHostOptions(arguments, program, layout, std::cout, std::cerr)) return *done;
  tarvo::SdlBackend backend;
  return tarvo::RunProgram(backend, layout, tarvo::gallery::GalleryMain);
}
