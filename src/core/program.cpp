#include "core/program.h"

#include <system_error>

#include "core/application.h"

namespace tarvo {

int RunProgram(Backend& backend, const DriveLayout& layout, const std::function<void()>& main) {
  Platform platform(backend, layout);
  int code = 0;
  try {
    main();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  platform.CloseSurface();
  return code;
}

DriveLayout ProgramDriveLayout() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::absolute("themeedit");
  std::filesystem::path workingDir = std::filesystem::current_path(error);
  if (error) workingDir = program.parent_path();
  return DriveLayout{program.parent_path(), workingDir, program};
}

}  // namespace tarvo
