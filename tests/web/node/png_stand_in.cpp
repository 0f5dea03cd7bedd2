// Under node the suite is built without libpng; the headless backend's
// one step that writes a PNG (a script's SaveScreen) fails there as a
// failed write would, instead of the suite not linking.
#include "tarvo/platform/images/png_io.h"

namespace tarvo {

bool WritePng(const std::filesystem::path& file, const IndexedImage& /*image*/, std::string& error,
              std::optional<PixelShape> /*shape*/) {
  error = file.string() + ": this build writes no PNG files";
  return false;
}

}  // namespace tarvo
