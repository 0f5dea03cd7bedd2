/*
 * Sets up a headless platform on a temporary drive and checks pictures painted on it against the
 * files they came from. Constructing the platform fills the drive first and then initialises the
 * graphics mode. The checks read through the current drive, and one that fails ends the process
 * instead of returning.
 */
#include "bench_platform.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tarvo/controls/image_view.h"
#include "tarvo/core/application.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/views/painters.h"

namespace tarvo::bench {

namespace {

constexpr int kIconSide = 32;

[[noreturn]] void FixtureFails(const std::string& reason) {
  std::fprintf(stderr, "benchmark fixture: %s\n", reason.c_str());
  std::exit(1);
}

// The file's content, or the run ends.
std::vector<std::uint8_t> FileOnDrive(std::string_view dosPath, std::int32_t bytes) {
  std::vector<std::uint8_t> content(static_cast<std::size_t>(bytes));
  if (!ReadFileOfSize(dosPath, OpenMode::kReadOnly, bytes, content)) {
    FixtureFails(std::string(dosPath) + " is not on the drive as a file of " + std::to_string(bytes) + " bytes");
  }
  return content;
}

}  // namespace

// Layout runs while platform_ is being initialised, so it can use dir_ only because dir_ is
// declared first, and the icons are copied before the platform is built.
BenchPlatform::BenchPlatform(Icons icons, DriveWriters writers)
    : platform_(backend_, Layout(dir_.path(), icons, writers)) {
  platform_.Initialise(kEgaDriver, kEgaMode640x350, "");
}

DriveLayout BenchPlatform::Layout(const std::filesystem::path& dir, Icons icons, DriveWriters writers) {
  if (icons == Icons::kBuilt) {
    std::filesystem::copy(std::filesystem::path(TARVO_RUNTIME_DIR) / "ICONS", dir / "ICONS",
                          std::filesystem::copy_options::recursive);
  }
  return {dir, dir, dir / "THEMEEDIT", writers};
}

void RequireOnDrive(std::string_view dosPath, std::int32_t bytes) { static_cast<void>(FileOnDrive(dosPath, bytes)); }

void RequireIconShown(const ImageView& view) {
  const ShortString path = ProgramDir() + "ICONS\\" + view.iconName + ".BIN";
  // The corners are inclusive, so 0 to 31 covers 32 pixels a side.
  const std::vector<std::uint8_t> file = FileOnDrive(path, Surface::ImageSize(0, 0, kIconSide - 1, kIconSide - 1));
  std::vector<std::uint8_t> picture(kIconSide * kIconSide);
  DecodeImage(file, picture);
  const ScreenPoint origin = view.GetOrigin();
  const int border = BorderWidth(view);
  for (int y = 0; y < kIconSide; ++y) {
    for (int x = 0; x < kIconSide; ++x) {
      // Rows lie end to end: x 2, y 1 is picture[34]. The first differing pixel ends the run.
      if (Screen().Pixel(origin.x + border + x, origin.y + border + y) != picture[y * kIconSide + x]) {
        FixtureFails("the view of " + std::string(path) + " does not show the file's picture");
      }
    }
  }
}

}  // namespace tarvo::bench
