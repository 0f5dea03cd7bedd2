/*
 * Checks how screenshots are named and what they contain, using real files in a temporary
 * directory. NextScreenshotPath picks the name and SaveScreenshot writes the picture, which is
 * read back with ReadPng and compared with the surface's own pixels.
 */
#include "tarvo/platform/sdl/sdl_screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/headless_run.h"
#include "tarvo/platform/images/png_io.h"

namespace tarvo {
namespace {

// The single byte is no valid PNG: a name counts as taken whatever the file holds.
void Touch(const std::filesystem::path& file) { std::ofstream(file).put('x'); }

TEST(NextScreenshotPath, IsTheFirstFreeNumber) {
  test::TempDir dir;
  EXPECT_EQ(NextScreenshotPath(dir.path()), dir.path() / "TARVO001.PNG");
  Touch(dir.path() / "TARVO001.PNG");
  Touch(dir.path() / "TARVO003.PNG");
  // The gap at 002 is used before 004, so the search goes by free numbers, not by the highest one
  // present.
  EXPECT_EQ(NextScreenshotPath(dir.path()), dir.path() / "TARVO002.PNG");
  Touch(dir.path() / "TARVO002.PNG");
  EXPECT_EQ(NextScreenshotPath(dir.path()), dir.path() / "TARVO004.PNG");
}

TEST(NextScreenshotPath, ADanglingLinkTakesItsName) {
  test::TempDir dir;
  // The target is not created. std::filesystem::exists follows links and would call this name
  // free, so the link itself has to be noticed.
  std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "TARVO001.PNG");
  EXPECT_EQ(NextScreenshotPath(dir.path()), dir.path() / "TARVO002.PNG");
}

TEST(NextScreenshotPath, NoneWhenAllNumbersAreTaken) {
  test::TempDir dir;
  for (int n = 1; n <= 999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "TARVO%03d.PNG", n);
    Touch(dir.path() / name);
  }
  EXPECT_TRUE(NextScreenshotPath(dir.path()).empty());
  Surface screen;
  std::string error;
  EXPECT_FALSE(SaveScreenshot(screen, dir.path(), error));
  EXPECT_FALSE(error.empty());
}

TEST(SaveScreenshot, WritesTheExactFramebufferUnderSuccessiveNames) {
  test::TempDir dir;
  Surface screen;
  screen.SetFillStyle(kSolidPattern, kBrown);
  screen.Bar(10, 20, 630, 340);
  screen.PutPixel(0, 0, kWhite);
  screen.PutPixel(639, 349, kLightCyan);
  std::string error;
  ASSERT_TRUE(SaveScreenshot(screen, dir.path(), error)) << error;
  ASSERT_TRUE(SaveScreenshot(screen, dir.path(), error)) << error;
  for (const char* name : {"TARVO001.PNG", "TARVO002.PNG"}) {
    IndexedImage image;
    ASSERT_TRUE(ReadPng(dir.path() / name, image, error)) << name << ": " << error;
    EXPECT_EQ(image.width, kScreenWidth);
    EXPECT_EQ(image.height, kScreenHeight);
    const auto pixels = screen.Pixels();
    // With both end iterators given, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), image.indices.begin(), image.indices.end())) << name;
  }
}

}  // namespace
}  // namespace tarvo
