#pragma once
// What the paint benchmarks share: a current platform over the headless
// backend on a scratch drive of its own, the checks that a row's drive
// holds the files it is meant to read and that its views really showed
// them, and the two units a paint is reported in, timed in the same rounds
// as the paint (timed_rounds.h): a plain memset of a framebuffer-sized
// buffer (counter "vs_memset", the bound of memory speed) and one solid Bar
// over a whole screen (counter "vs_full_screen_bar", the cheapest drawing
// operation there is).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "scratch_dir.h"
#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

class ImageView;

namespace bench {

class BenchPlatform {
 public:
  enum class Icons { kNone, kBuilt };
  // With kBuilt the built icons (ICONS beside the benchmark) are copied
  // onto the drive, so views that show icons read real files.
  explicit BenchPlatform(Icons icons = Icons::kNone);

 private:
  static DriveLayout Layout(const std::filesystem::path& dir, Icons icons);
  ScratchDir dir_;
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

// Runs step against both units; register the row with ->Apply(InRounds).
void TimeAgainstPaintUnits(benchmark::State& state, const std::function<void()>& step);

}  // namespace bench
}  // namespace tarvo
