// A small program on the real window for the end-to-end tests. It starts
// like every toolkit program (a screen it cannot open ends it with the
// graphics error and code 1), shows the probe picture, and reports on
// standard output, one line each:
//   ready              the window is up
//   key 0 59           every KeyString it reads, as byte values, the host's
//                      close request taken as the toolkit's windows take it
//   mouse 100 146 1    every report of the mouse driver: x, y, buttons
// The key "q" ends it with code 0. An argument becomes the window title.
#include <cstdio>
#include <filesystem>
#include <string>

#include "probe_picture.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/program.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/platform.h"
#include "tarvo/platform/sdl/sdl_backend.h"

namespace {

void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Paint(int keysRead) {
  tarvo::mouse.Hide();
  tarvo::test::PaintProbePicture(tarvo::Screen(), keysRead);
  tarvo::mouse.Show();
}

void ProbeMain(int argc, char** argv) {
  tarvo::Application application;
  tarvo::Platform& platform = tarvo::CurrentPlatform();
  if (argc > 1) platform.backend().SetTitle(argv[1]);
  tarvo::MouseDriver& driver = platform.mouseDriver();
  driver.SetEventHandler(0xFFFF, [&driver] {
    const tarvo::MouseState s = driver.Query();
    Report("mouse " + std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.buttons));
  });
  int keysRead = 0;
  Paint(keysRead);
  Report("ready");
  for (;;) {
    tarvo::KeyString key = tarvo::TakeCloseRequest();
    if (key.empty()) key = tarvo::ReadKey();
    if (key.empty()) continue;
    std::string line = "key";
    for (unsigned char c : key) line += " " + std::to_string(c);
    Paint(++keysRead);
    Report(line);
    if (key == "q") application.Quit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  tarvo::SdlBackend backend;
  const std::filesystem::path here = std::filesystem::current_path();
  // The working directory is drive C:, so a run leaves nothing elsewhere.
  const tarvo::DriveLayout layout{here, here, here / "PROBE.EXE"};
  return tarvo::RunProgram(backend, layout, [&] { ProbeMain(argc, argv); });
}
