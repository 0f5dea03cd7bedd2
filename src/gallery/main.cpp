#include "gallery/gallery.h"
#include "tarvo/entry/run_main.h"

int main(int argc, char** argv) {
  return tarvo::RunMain(argc, argv,
                        {"tarvo-gallery", "Every control and frame style of the Tarvo UI Library, in a window."},
                        tarvo::gallery::GalleryMain);
}
