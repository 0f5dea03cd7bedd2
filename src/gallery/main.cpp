#include "gallery/gallery.h"
#include "tarvo/entry/run_main.h"

int main(int argc, char** argv) {
  // In the browser the gallery only reads the stored files: it never takes
  // them from an editor's page.
  tarvo::EntryOptions options;
  options.pageStorage = tarvo::PageFiles::kReadsOnly;
  return tarvo::RunMain(argc, argv,
                        {"tarvo-gallery", "Every control and frame style of the Tarvo UI Library, in a window."},
                        tarvo::gallery::GalleryMain, options);
}
