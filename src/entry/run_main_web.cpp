#include "tarvo/core/program.h"
#include "tarvo/entry/run_main.h"
#include "tarvo/platform/web/web_backend.h"
#include "tarvo/platform/web/web_startup.h"

namespace tarvo {

// A page has no command line: its drive is the browser's storage.
int RunMain(int /*argc*/, char** /*argv*/, const HostProgram& program, const std::function<void()>& body,
            const EntryOptions& options) {
  const DriveLayout drive = PreparePageDrive(program.name, options.pageStorage);
  WebBackend backend(drive.root, options.pageFiles);
  const int code = RunProgram(backend, drive, body);
  backend.ProgramEnded(code);
  return code;
}

}  // namespace tarvo
