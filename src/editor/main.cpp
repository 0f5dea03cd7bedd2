#include "core/platform/sdl/sdl_backend.h"
#include "core/program.h"
#include "editor/main_window.h"

int main() {
  tarvo::SdlBackend backend;
  return tarvo::RunProgram(backend, tarvo::ProgramDriveLayout(), tarvo::editor::ThemeEditorMain);
}
