// The control gallery in a real (virtual) X window: it comes up showing the
// same first screen as its golden picture and leaves on Alt+X with code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "program_window.h"
#include "support/child_process.h"
#include "support/headless_run.h"
#include "support/test_data.h"
#include "tarvo/platform/images/png_io.h"
#include "xvfb_session.h"

namespace tarvo::test {
namespace {

const std::filesystem::path kGallery = RuntimeDir() / "tarvo-gallery";
const std::filesystem::path kGolden = GoldenFile("gallery");
constexpr milliseconds kExitTimeout{10000};

TEST(GalleryWindow, ShowsTheGoldenScreenAndQuitsOnAltX) {
  const std::string missing = XvfbSession::MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  IndexedImage golden;
  std::string error;
  ASSERT_TRUE(ReadPng(kGolden, golden, error)) << error;

  XvfbSession x;
  TempDir workingDir;
  ChildProcess gallery({kGallery.string()}, x.ClientEnvironment(), workingDir.path());
  const ProgramWindow window(x, "Control Gallery");

  // The pointer goes below the window, so that no cursor covers the picture.
  x.XdoTool({"mousemove", "0", std::to_string(XvfbSession::kHeight - 1)});
  EXPECT_EQ(window.WaitForPicture(golden.indices), 0) << "window pixels differing from " << kGolden;

  window.Focus();
  window.PressKeys({"alt+x"});
  EXPECT_EQ(gallery.Wait(kExitTimeout), 0);
}

}  // namespace
}  // namespace tarvo::test
