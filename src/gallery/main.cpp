#include "core/platform/sdl/sdl_backend.h"
#include "core/program.h"
#include "gallery/gallery.h"

int main() {
  tarvo::SdlBackend backend;
  return tarvo::RunProgram(backend, tarvo::ProgramDriveLayout(), tarvo::gallery::GalleryMain);
}
