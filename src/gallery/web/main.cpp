/*
 * Runs the gallery in a web page, on a drive whose root also serves the backend, and reports the
 * exit code to that backend.
 */
#include "gallery/gallery.h"
#include "tarvo/core/program.h"
#include "tarvo/platform/web/web_backend.h"
#include "tarvo/platform/web/web_startup.h"

int main() {
  const tarvo::DriveLayout drive = tarvo::PreparePageDrive("tarvo-gallery", tarvo::PageFiles::kReadsOnly);
  tarvo::WebBackend backend(drive.root, std::nullopt);
  const int code = tarvo::RunProgram(backend, drive, tarvo::gallery::GalleryMain);
  backend.ProgramEnded(code);
  return code;
}
