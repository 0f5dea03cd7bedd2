// The frames the window presents, one by one: SDL's offscreen video driver
// (which a real run refuses) saves every frame it is given as a BMP file in
// the working directory, so a test sees exactly what was shown, and when.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/platform/platform.h"
#include "core/platform/sdl/sdl_backend.h"
#include "probe_picture.h"
#include "support/headless_run.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// The offscreen window of a program, in a directory of its own that
// collects the frames.
class OffscreenWindow {
 public:
  OffscreenWindow() : previousDir_(fs::current_path()) {
    fs::current_path(dir_.path());
    setenv("SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  ~OffscreenWindow() {
    platform_.reset();
    backend_.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    unsetenv("SDL_VIDEO_OFFSCREEN_SAVE_FRAMES");
    fs::current_path(previousDir_);
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  // Opens the screen as a program's start does; false when it does not open.
  bool Open() {
    backend_ = std::make_unique<SdlBackend>(SdlBackend::Options{.allowHeadlessVideo = true, .scale = 2});
    platform_ = std::make_unique<Platform>(*backend_, DriveLayout{dir_.path(), dir_.path(), dir_.path() / "PROGRAM"});
    platform_->Initialise(kEgaDriver, kEgaMode640x350, "");
    return platform_->ResultCode() == 0;
  }
  Platform& platform() { return *platform_; }

  // The frames saved so far, oldest first.
  std::vector<fs::path> Frames() const {
    std::vector<fs::path> frames;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      if (entry.path().extension() == ".bmp") frames.push_back(entry.path());
    }
    std::sort(frames.begin(), frames.end());
    return frames;
  }

 private:
  test::TempDir dir_;
  fs::path previousDir_;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<Platform> platform_;
};

TEST(SdlFrames, AskedToTheProcessEndsRightAfterItsFirstFrame) {
  OffscreenWindow window;
  EXPECT_EXIT(
      {
        setenv("TARVO_EXIT_AFTER_FIRST_FRAME", "1", 1);
        if (window.Open()) {
          test::PaintProbePicture(window.platform().screen(), 0);
          window.platform().Sleep(0);
        }
        std::exit(3);  // never shown, or not ended
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(window.Frames().size(), 1u);
}

}  // namespace
}  // namespace tarvo
