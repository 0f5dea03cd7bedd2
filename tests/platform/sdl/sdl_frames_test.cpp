// The frames the window presents, one by one: SDL's offscreen video driver
// (which a real run refuses) saves every frame it is given as a BMP file in
// the working directory, so a test sees exactly what was shown, and when.
// A test may also mark pixels of the window's own framebuffer: a mark stays
// in the frames until the window sends that pixel again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "editor/colour_selection.h"
#include "editor/editor_places.h"
#include "editor/editor_state.h"
#include "editor/main_window.h"
#include "probe_picture.h"
#include "program_window.h"
#include "support/headless_run.h"
#include "support/screen_copy.h"
#include "tarvo/platform/platform.h"
#include "tarvo/platform/sdl/sdl_backend.h"
#include "tarvo/platform/sdl/sdl_picture_scaler.h"
#include "tarvo/views/window.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// A saved frame's pixels.
test::WindowPixels ReadFrame(const fs::path& file) {
  SDL_Surface* saved = SDL_LoadBMP(file.c_str());
  SDL_Surface* argb = saved != nullptr ? SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(saved);
  test::WindowPixels pixels;
  if (argb == nullptr) return pixels;
  pixels.width = argb->w;
  pixels.height = argb->h;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) pixels.rgb.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(argb);
  return pixels;
}

test::ScreenPixels ProbePicture(int keysRead) {
  Surface screen;
  test::PaintProbePicture(screen, keysRead);
  return test::PixelsOf(screen);
}

void PushAnyEvent() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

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

// The start of every program: it opens the screen, glances for type-ahead
// to discard, paints and waits for input.
TEST(SdlFrames, TheFirstFrameIsTheProgramsFirstScreen) {
  OffscreenWindow window;
  ASSERT_TRUE(window.Open());
  Platform& platform = window.platform();
  platform.Pump(PumpMode::kPoll);
  EXPECT_TRUE(window.Frames().empty()) << "the cleared screen was shown";
  test::PaintProbePicture(platform.screen(), 0);
  PushAnyEvent();
  platform.Pump(PumpMode::kWait);
  const std::vector<fs::path> frames = window.Frames();
  ASSERT_EQ(frames.size(), 1u);
  const test::WindowPixels first = ReadFrame(frames[0]);
  ASSERT_EQ((Size{first.width, first.height}), (Size{1280, 960}));
  EXPECT_EQ(test::PixelsDiffering(first, ProbePicture(0)), 0);
}

// Once the window shows something, every turn shows what changed: here a
// band of rows, the rest of the window staying as it was.
TEST(SdlFrames, AfterTheFirstFrameAGlanceShowsWhatChanged) {
  OffscreenWindow window;
  ASSERT_TRUE(window.Open());
  Platform& platform = window.platform();
  test::PaintProbePicture(platform.screen(), 0);
  platform.Sleep(0);
  platform.Pump(PumpMode::kPoll);  // and whatever the window itself reports
  const std::size_t shown = window.Frames().size();
  test::PaintProbePicture(platform.screen(), 3);
  platform.Pump(PumpMode::kPoll);
  const std::vector<fs::path> frames = window.Frames();
  ASSERT_EQ(frames.size(), shown + 1);
  ASSERT_NE(ProbePicture(3), ProbePicture(0));
  EXPECT_EQ(test::PixelsDiffering(ReadFrame(frames.back()), ProbePicture(3)), 0);
}

// A colour no EGA colour comes near.
constexpr std::uint32_t kMark = 0x123456;

// Marks the window's pixel that shows screen pixel (x, y) in the 1280 x 960
// window of these tests; returns how many window pixels it marked.
int MarkWindowPixel(const ScreenPoint& point) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; window == nullptr && id < 64; ++id) window = SDL_GetWindowFromID(id);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    ADD_FAILURE() << "no window framebuffer to mark";
    return 0;
  }
  const Rect pixel = PictureScaler({1280, 960}).OutputArea({point.x, point.y, 1, 1});
  auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(pixel.y) * surface->pitch);
  row[pixel.x] = SDL_MapRGB(surface->format, kMark >> 16, (kMark >> 8) & 0xFF, kMark & 0xFF);
  return 1;
}

// Once shown, a change of a few pixels sends those pixels again and none
// of the others: a mark elsewhere in the window outlives the frame.
TEST(SdlFrames, OnlyWhatChangedIsSentAgain) {
  OffscreenWindow window;
  ASSERT_TRUE(window.Open());
  Platform& platform = window.platform();
  test::PaintProbePicture(platform.screen(), 0);
  platform.Sleep(0);
  const int marks = MarkWindowPixel({20, 300}) + MarkWindowPixel({600, 10});
  const std::size_t shown = window.Frames().size();
  platform.screen().SetFillStyle(kSolidPattern, kYellow);
  platform.screen().Bar(300, 100, 309, 104);
  platform.Pump(PumpMode::kPoll);
  const std::vector<fs::path> frames = window.Frames();
  ASSERT_EQ(frames.size(), shown + 1);
  const test::WindowPixels frame = ReadFrame(frames.back());
  EXPECT_EQ(test::PixelsDiffering(frame, test::PixelsOf(platform.screen())), marks);
  const Rect marked = PictureScaler({1280, 960}).OutputArea({20, 300, 1, 1});
  EXPECT_EQ(frame.At(marked.x, marked.y), kMark);
}

// Drawing that leaves every pixel as it was sends nothing, and a turn
// with no drawing does not even look.
TEST(SdlFrames, AnUnchangedFrameIsNotSent) {
  OffscreenWindow window;
  ASSERT_TRUE(window.Open());
  Platform& platform = window.platform();
  test::PaintProbePicture(platform.screen(), 0);
  platform.Sleep(0);
  const std::size_t shown = window.Frames().size();
  std::vector<std::uint8_t> saved(Surface::ImageSize(0, 0, 199, 99));
  platform.screen().GetImage(0, 0, 199, 99, saved);
  platform.screen().PutImage(0, 0, saved, kReplacePixels);
  platform.Pump(PumpMode::kPoll);
  platform.Pump(PumpMode::kPoll);
  EXPECT_EQ(window.Frames().size(), shown);
}

// A colour change in the editor sends the two swatches and the preview:
// marks on the rest of its window stay.
TEST(SdlFrames, AColourChangeSendsTheSwatchesAndThePreview) {
  OffscreenWindow window;
  ASSERT_TRUE(window.Open());
  Platform& platform = window.platform();
  std::unique_ptr<Window> mainWindow = editor::BuildMainWindow();
  editor::InitWorkingTheme(*mainWindow);
  mainWindow->Draw();
  platform.Sleep(0);
  int marks = 0;
  for (const ScreenPoint& point : {test::kNewButton, test::kExitButton, test::kNameBox, test::kAuthorBox,
                                   test::kObjectButton, test::SwatchCentre(6), test::SwatchCentre(13)}) {
    marks += MarkWindowPixel(point);
  }
  const std::size_t shown = window.Frames().size();
  editor::SelectColour(12, true);
  mainWindow->Refresh();
  platform.Pump(PumpMode::kPoll);
  const std::vector<fs::path> frames = window.Frames();
  ASSERT_EQ(frames.size(), shown + 1);
  EXPECT_EQ(test::PixelsDiffering(ReadFrame(frames.back()), test::PixelsOf(platform.screen())), marks);
  editor::views = {};
}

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
