#pragma once
// A current platform over the headless backend on a scratch drive of its
// own, for the benchmarks that paint, and the checks that a row's drive
// holds the files it is meant to read and that its views really showed
// them. Plain C++, for the benchmarks of every build.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/platform.h"
#include "tarvo/testing/headless_run.h"

namespace tarvo {

class ImageView;

namespace bench {

class BenchPlatform {
 public:
  enum class Icons { kNone, kBuilt };
  // With kBuilt the build's icons are copied onto the drive, so views that
  // show icons read real files. writers as the drive's layout has it.
  explicit BenchPlatform(Icons icons = Icons::kNone, DriveWriters writers = DriveWriters::kAnyProcess);

 private:
  static DriveLayout Layout(const std::filesystem::path& dir, Icons icons, DriveWriters writers);
  TempDir dir_;
  HeadlessBackend backend_;
  Platform platform_;
};

// A row whose fixture does not hold what it claims measures something
// else: these end the whole run with the reason (exit code 1).
//
// The file at the DOS path is on the current drive with exactly bytes.
void RequireOnDrive(std::string_view dosPath, std::int32_t bytes);
// The view shows the picture of its icon file, not the fallback.
void RequireIconShown(const ImageView& view);

}  // namespace bench
}  // namespace tarvo
