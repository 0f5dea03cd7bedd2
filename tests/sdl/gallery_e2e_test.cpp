// The control gallery in a real (virtual) X window: it comes up showing the
// same first screen as its golden picture and leaves on Alt+X with code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "core/platform/png_io.h"
#include "probe_session.h"
#include "support/headless_run.h"
#include "x_window_access.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

const std::filesystem::path kGallery = std::filesystem::path(TARVO_RUNTIME_DIR) / "tarvo-gallery";
const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path().parent_path() / "golden" / "gallery.png";
constexpr milliseconds kPictureTimeout{5000};
constexpr milliseconds kExitTimeout{10000};

// Polls until the window shows the picture; the pixels still differing
// when time runs out.
long WaitForPicture(const XvfbSession& x, const std::string& window, const IndexedImage& picture) {
  const auto deadline = std::chrono::steady_clock::now() + kPictureTimeout;
  for (;;) {
    const long differing = PixelsDiffering(CaptureWindow(x.display(), std::stoul(window)), picture.indices);
    if (differing == 0 || std::chrono::steady_clock::now() >= deadline) return differing;
    std::this_thread::sleep_for(milliseconds(50));
  }
}

TEST(GalleryWindow, ShowsTheGoldenScreenAndQuitsOnAltX) {
  const std::string missing = XvfbSession::MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  IndexedImage golden;
  std::string error;
  ASSERT_TRUE(ReadPng(kGolden, golden, error)) << error;

  XvfbSession x;
  TempDir workingDir;
  Environment environment = x.ClientEnvironment();
  environment.Set("LSAN_OPTIONS", "suppressions=" TARVO_LSAN_SUPPRESSIONS ":print_suppressions=0");
  ChildProcess gallery({kGallery.string()}, environment, workingDir.path());
  std::istringstream found(x.XdoTool({"search", "--sync", "--name", "^Control Gallery$"}));
  std::string window;
  ASSERT_TRUE(std::getline(found, window) && !window.empty()) << "no gallery window";

  // The pointer goes below the window, so that no cursor covers the picture.
  x.XdoTool({"mousemove", "0", std::to_string(XvfbSession::kHeight - 1)});
  EXPECT_EQ(WaitForPicture(x, window, golden), 0) << "window pixels differing from " << kGolden;

  x.XdoTool({"windowfocus", "--sync", window});
  x.XdoTool({"key", "alt+x"});
  EXPECT_EQ(gallery.Wait(kExitTimeout), 0);
}

}  // namespace
}  // namespace tarvo::test
