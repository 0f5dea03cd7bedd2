#include "core/platform/web/web_backend.h"
#include "core/platform/web/web_startup.h"
#include "core/program.h"
#include "gallery/gallery.h"

int main() {
  const tarvo::DriveLayout drive = tarvo::PreparePageDrive("tarvo-gallery");
  tarvo::WebBackend backend(drive.root, std::nullopt);
  const int code = tarvo::RunProgram(backend, drive, tarvo::gallery::GalleryMain);
  backend.ProgramEnded(code);
  return code;
}
