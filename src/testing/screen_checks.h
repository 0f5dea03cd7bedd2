#pragma once
/// @file
/// What a test checks of a headless run's screen: captures of it, compared
/// pixel for pixel with golden pictures (PNG files of palette indices), and
/// checks that end the run with a verdict when they fail.
#include <filesystem>
#include <string>
#include <string_view>

#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/images/png_io.h"

namespace tarvo {

/// The whole screen as it is now (640 x 350 palette indices).
IndexedImage CaptureScreen();
/// The screen's pixels from (x1, y1) to (x2, y2), both corners included.
IndexedImage CaptureArea(int x1, int y1, int x2, int y2);

/// The first pixel, row by row, where actual differs from expected, or a
/// differing size, in words; empty when the pictures are the same.
std::string PictureDifference(const IndexedImage& expected, const IndexedImage& actual);

/// How a comparison with a golden picture came out.
struct GoldenOutcome {
  enum class Kind {
    kSame,       ///< every pixel as in the golden picture
    kDifferent,  ///< message says where; the actual picture was written beside the working directory
    kMissing,    ///< the golden picture cannot be read
    kRewritten,  ///< asked to, the golden picture was written anew (review it before committing)
  };
  Kind kind = Kind::kSame;
  std::string message;
};

/// Compares actual with the PNG file golden. With the environment variable
/// TARVO_UPDATE_GOLDEN=1 it writes golden from actual instead. A different
/// picture is written to <golden's stem>.actual.png in the working
/// directory, for a look.
GoldenOutcome CompareWithGolden(const std::filesystem::path& golden, const IndexedImage& actual);

/// A check's verdict: it ends the run and reaches the test as a
/// ScriptFailure would.
class CheckFailure : public ScriptFailure {
 public:
  using ScriptFailure::ScriptFailure;
};

/// Throws CheckFailure with what unless condition holds. Meant for the
/// script's Check steps, which run while the program waits for input.
void Require(bool condition, std::string_view what);
/// Throws CheckFailure unless the screen matches golden (rewriting it when
/// asked to).
void RequireScreen(const std::filesystem::path& golden);

}  // namespace tarvo
