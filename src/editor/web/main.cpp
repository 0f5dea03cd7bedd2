#include "editor/main_window.h"
#include "tarvo/core/program.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/platform/web/web_backend.h"
#include "tarvo/platform/web/web_startup.h"

// The editor as a page: its file controls take and give theme files.
int main() {
  const tarvo::DriveLayout drive = tarvo::PreparePageDrive("themeedit", tarvo::PageFiles::kSaves);
  tarvo::WebBackend backend(drive.root, tarvo::FileOffer{"THEMES", ".BIN", tarvo::kThemeFileBytes});
  const int code = tarvo::RunProgram(backend, drive, tarvo::editor::ThemeEditorMain);
  backend.ProgramEnded(code);
  return code;
}
