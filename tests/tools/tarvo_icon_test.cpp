/*
 * Tests the conversions between icon files, PNG pictures and text, first by calling the library
 * functions and then by running the built tarvo-icon program. The fixture gives each test a
 * temporary directory, into which inputs are written and from which outputs are read back and
 * compared byte by byte or pixel by pixel. Refusals are checked in three ways: by the exact
 * message, by the exit code, and by the output file, which must be absent or unchanged. The last
 * tests watch how the program treats its input: a FIFO, a file it may open once, and a picture too
 * large for its memory.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/png_fixtures.h"
#include "support/test_data.h"
#include "support/tool_run.h"
#include "tarvo-icon/icon_convert.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

const fs::path kRuntimeDir = test::RuntimeDir();
const fs::path kIconSources = test::IconSourceDir();
constexpr const char* kProgramIcons[] = {"MSGINFO", "MSGWARN", "MSGERROR", "MSGQUEST", "THEMES", "LOGO", "PAINT"};

// Drops the comment lines, so two texts compare equal when their pixels do, whatever their headers
// say.
std::vector<std::string> PixelRows(const fs::path& textFile) {
  std::ifstream in(textFile);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with('#')) rows.push_back(line);
  }
  return rows;
}

// A small, lopsided picture, so a swapped axis or plane shows.
IndexedImage SampleIcon() {
  IndexedImage icon{kIconSide, kIconSide, {}};
  for (int y = 0; y < kIconSide; ++y) {
    // For example, pixel (5, 6) is (1 + 36) % 16 = 5 but pixel (6, 5) is (2 + 25) % 16 = 11, so a
    // transposed picture differs.
    for (int x = 0; x < kIconSide; ++x) icon.indices.push_back(static_cast<std::uint8_t>((x / 3 + y * y) % 16));
  }
  return icon;
}

// A directory is iterated in no fixed order; the set sorts the names, so two listings can be
// compared with ==.
std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

class TarvoIconTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return dir_.path() / name; }
  void Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    // A failed ASSERT in a helper ends the helper alone. The test goes on, though it is marked as
    // failed.
    ASSERT_TRUE(WriteWholeFile(File(name), bytes, error_)) << error_;
  }
  void Write(const std::string& name, std::string_view text) {
    // The span covers the characters without a terminating zero, so an empty text makes a file of
    // 0 bytes, which the tests below then stretch to a huge size.
    Write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }

  test::TempDir dir_;
  std::string error_;
};

TEST_F(TarvoIconTest, BuiltIconsAreIconFilesThatRoundTripThroughPngAndText) {
  for (const std::string name : kProgramIcons) {
    SCOPED_TRACE(name);
    const fs::path built = kRuntimeDir / "ICONS" / (name + ".BIN");
    const fs::path source = kIconSources / (name + ".txt");
    ASSERT_TRUE(fs::exists(built));
    // 32 x 32 pixels at 4 bits for 16 colours take 512 bytes, and the remaining 6 stand before
    // them.
    EXPECT_EQ(fs::file_size(built), 518u);
    const std::vector<std::uint8_t> bytes = test::ExistingHostFileBytes(built);
    IndexedImage icon;
    EXPECT_TRUE(DecodeIconFile(bytes, icon, error_)) << error_;

    // The way out to a PNG and back must give the very bytes of the built file, so nothing may be
    // lost or reordered in either direction.
    ASSERT_TRUE(IconToPng(built, File("icon.png"), 1, error_)) << error_;
    ASSERT_TRUE(PngToIcon(File("icon.png"), File("back.BIN"), 1, error_)) << error_;
    EXPECT_EQ(test::ExistingHostFileBytes(File("back.BIN")), bytes);

    ASSERT_TRUE(TextToIcon(source, File("fromtext.BIN"), error_)) << error_;
    // Compares the built file with a fresh conversion of its source text, so a changed source
    // without a rebuild fails here.
    EXPECT_EQ(test::ExistingHostFileBytes(File("fromtext.BIN")), bytes) << "the build is behind its source";
    ASSERT_TRUE(IconToText(built, File("icon.txt"), error_)) << error_;
    EXPECT_EQ(PixelRows(File("icon.txt")), PixelRows(source));
    EXPECT_TRUE(test::HostFileText(File("icon.txt")).starts_with("# " + name + ": 32 x 32 icon"));
  }
}

TEST_F(TarvoIconTest, ScaledPngShowsEveryPixelAsASquareBlock) {
  const IndexedImage icon = SampleIcon();
  Write("SAMPLE.BIN", EncodeIconFile(icon));
  ASSERT_TRUE(IconToPng(File("SAMPLE.BIN"), File("big.png"), 3, error_)) << error_;
  IndexedImage big;
  ASSERT_TRUE(ReadPng(File("big.png"), big, error_)) << error_;
  ASSERT_EQ(big.width, 96);
  ASSERT_EQ(big.height, 96);
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x) {
      // Dividing by the scale finds the source pixel: (5, 7) of the big picture lies in the block
      // of icon pixel (1, 2), so index 7 * 96 + 5 = 677 must equal index 2 * 32 + 1 = 65. ASSERT
      // stops at the first difference instead of reporting up to 9216.
      ASSERT_EQ(big.indices[y * 96 + x], icon.indices[(y / 3) * 32 + x / 3]) << x << ", " << y;
    }
  }
  // Each pixel has the screen's shape, 35 wide to 48 tall (640 x 350 on a
  // 4:3 screen), which viewers read from pHYs as 48 pixels across to 35
  // down.
  const std::optional<test::PixelsPerUnit> shape = test::ReadPixelsPerUnit(File("big.png"));
  ASSERT_TRUE(shape) << "no pHYs chunk";
  EXPECT_EQ(shape->x, 48u);
  EXPECT_EQ(shape->y, 35u);
  // Unit 0 in a pHYs chunk means that no unit is given, so 48 and 35 are a ratio and not a
  // density.
  EXPECT_EQ(shape->unit, 0);
}

TEST_F(TarvoIconTest, RefusesIconFilesOfAnotherSizeOrHeader) {
  const std::vector<std::uint8_t> good = EncodeIconFile(SampleIcon());
  ASSERT_EQ(good.size(), 518u);
  // Copies the good file and changes just the low bytes of its two header words, which hold width
  // - 1 and height - 1. The length stays 518, so a refusal must come from the header.
  const auto withHeader = [&](std::uint8_t w, std::uint8_t h) {
    std::vector<std::uint8_t> bytes = good;
    bytes[0] = w;
    bytes[2] = h;
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"517 bytes", {good.begin(), good.end() - 1}, "the file has 517 bytes, an icon file has 518"},
      {"519 bytes",
       [&] {
         // The header stays valid and one byte is added, so the length alone is the reason for the
         // refusal.
         auto b = good;
         b.push_back(0);
         return b;
       }(),
       "the file has 519 bytes, an icon file has 518"},
      {"empty", {}, "the file has 0 bytes, an icon file has 518"},
      {"32 x 31", withHeader(31, 30), "the header words are 31/30 (width - 1, height - 1), an icon's are 31/31"},
      // 64 x 16 needs exactly as many bytes as 32 x 32.
      {"64 x 16", withHeader(63, 15), "the header words are 63/15 (width - 1, height - 1), an icon's are 31/31"},
  };
  for (const Case& c : cases) {
    IndexedImage icon;
    EXPECT_FALSE(DecodeIconFile(c.bytes, icon, error_)) << c.name;
    EXPECT_EQ(error_, c.message) << c.name;
    // The same bytes go through a file as well: the conversion must pass on the decoder's message
    // with the path and a colon before it.
    Write("case.BIN", c.bytes);
    EXPECT_FALSE(IconToPng(File("case.BIN"), File("case.png"), 1, error_)) << c.name;
    EXPECT_EQ(error_, File("case.BIN").string() + ": " + c.message) << c.name;
  }
}

TEST_F(TarvoIconTest, RefusesPngsOfAnotherSize) {
  // The first pair fixes the element type and the bare braces after it convert to that. Of the
  // four sizes only 256 x 256 is a square of a whole multiple of 32 (256 / 32 = 8), so only there
  // does the message suggest a scale; 1 x 1 is square but smaller than an icon.
  for (const auto& [width, height] : {std::pair{31, 32}, {32, 33}, {256, 256}, {1, 1}}) {
    const IndexedImage image{width, height, std::vector<std::uint8_t>(width * height, 9)};
    ASSERT_TRUE(WritePng(File("size.png"), image, error_)) << error_;
    EXPECT_FALSE(PngToIcon(File("size.png"), File("size.BIN"), 1, error_));
    // A square of a whole scale is what to-png --scale writes.
    const std::string hint = width == 256 ? " (give --scale 8 for a picture that to-png --scale 8 made)" : "";
    EXPECT_EQ(error_, File("size.png").string() + ": the image is " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels, an icon is 32 x 32" + hint);
    EXPECT_FALSE(fs::exists(File("size.BIN")));
  }
}

TEST_F(TarvoIconTest, RefusesAPngWithAColourOutsideThePaletteNamingTheFirstBadPixel) {
  std::vector<std::uint8_t> rgb = test::RgbSamples(SampleIcon());
  // Overwrites the three samples of one pixel. Pixel (3, 4) begins at (4 * 32 + 3) * 3 = 393.
  const auto paint = [&](int x, int y, std::initializer_list<std::uint8_t> colour) {
    std::copy(colour.begin(), colour.end(), rgb.begin() + (y * 32 + x) * 3);
  };
  // The bad pixels are painted out of order on purpose: the one reported must be the first by
  // rows. Pixel (3, 4) comes before (30, 4) in its row, and a scan by columns would name (0, 5)
  // instead.
  paint(30, 4, {0x12, 0x34, 0x56});
  paint(3, 4, {0x80, 0x80, 0x80});
  paint(0, 5, {0xFE, 0xFF, 0xFF});
  test::WriteFormatPng(File("odd.png"), 32, 32, test::PngFormat::kRgb8, rgb.data());
  EXPECT_FALSE(PngToIcon(File("odd.png"), File("odd.BIN"), 1, error_));
  EXPECT_EQ(error_,
            File("odd.png").string() + ": pixel (3, 4) has colour #808080, which is not one of the 16 EGA colours");
  EXPECT_FALSE(fs::exists(File("odd.BIN")));
}

TEST_F(TarvoIconTest, AFailedConversionKeepsTheOldOutputAndLeavesNoPartialFile) {
  Write("short.BIN", std::vector<std::uint8_t>(517));
  Write("bad.txt", "not an icon\n");
  Write("bad.png", "not a png");
  Write("OUT", "old");
  // Taken before the failing conversions, so that a temporary file left beside OUT would show up
  // as an extra name.
  const std::set<std::string> before = FileNames(dir_.path());
  // OUT is the target of five failing conversions, two of them from the same short icon file and
  // one from a file that does not exist.
  const bool results[] = {
      IconToPng(File("short.BIN"), File("OUT"), 1, error_),   IconToText(File("short.BIN"), File("OUT"), error_),
      TextToIcon(File("bad.txt"), File("OUT"), error_),       PngToIcon(File("bad.png"), File("OUT"), 1, error_),
      PngToIcon(File("missing.png"), File("OUT"), 1, error_),
  };
  for (bool result : results) EXPECT_FALSE(result);
  EXPECT_EQ(test::HostFileText(File("OUT")), "old");
  EXPECT_EQ(FileNames(dir_.path()), before);

  Write("good.BIN", EncodeIconFile(SampleIcon()));
  // The same target is replaced once a conversion succeeds, which shows that the failures above
  // did not come from OUT itself. The header's GOOD is the input's name without its extension, in
  // capitals.
  ASSERT_TRUE(IconToText(File("good.BIN"), File("OUT"), error_)) << error_;
  EXPECT_TRUE(test::HostFileText(File("OUT")).starts_with("# GOOD: 32 x 32 icon"));
  EXPECT_FALSE(TextToIcon(File("OUT"), File("no/such/dir/X.BIN"), error_));
  EXPECT_NE(error_.find("no/such/dir/X.BIN"), std::string::npos) << error_;
  // good.BIN is the one new name: OUT was there before, and the failed write into a missing
  // directory leaves nothing behind.
  EXPECT_EQ(FileNames(dir_.path()).size(), before.size() + 1);
}

class TarvoIconBinaryTest : public TarvoIconTest {
 protected:
  // Runs the program with the test's directory, so the arguments can use bare file names. The
  // prelude is shell text placed before the command, such as a time or memory limit.
  test::ToolRun Run(const std::string& arguments, const std::string& prelude = "") {
    return test::RunBuiltProgram("tarvo-icon", dir_.path(), arguments, prelude);
  }
};

TEST_F(TarvoIconBinaryTest, ExitCodesTellDoneBadInputAndBadUsage) {
  Write("good.BIN", EncodeIconFile(SampleIcon()));
  Write("short.BIN", std::vector<std::uint8_t>(517));
  Write("bad.txt", std::string(32, '.') + "\n" + std::string(32, '.') + "\n....x\n");
  // Sparse: their sizes cost nothing, and reading them would.
  Write("huge.BIN", "");
  // 6 << 30 is 6442450944, the size the message below must show; it does not fit in 32 bits, so a
  // truncated size would be noticed.
  fs::resize_file(File("huge.BIN"), 6ull << 30);
  Write("huge.txt", "");
  fs::resize_file(File("huge.txt"), 300ull << 20);
  // The order matters: to-text makes the good.txt that from-text reads, and to-png at scale 4
  // makes the 128 x 128 good.png that from-png then refuses for want of --scale 4.
  const test::CommandCase cases[] = {
      {"--help", 0, "from-text IN.txt OUT.BIN", ""},
      {"-h", 0, "Exit codes: 0 done, 1 bad input", ""},
      {"--version", 0, "tarvo-icon 2.0 (Tarvo UI Library)\n", ""},
      {"to-text good.BIN good.txt", 0, "", ""},
      {"from-text good.txt again.BIN", 0, "", ""},
      {"to-png --scale 4 good.BIN good.png", 0, "", ""},
      {"from-png good.png again.BIN", 1, "",
       "good.png: the image is 128 x 128 pixels, an icon is 32 x 32 (give --scale 4 for a picture that to-png "
       "--scale 4 made)\n"},
      {"from-text bad.txt bad.BIN", 1, "", "bad.txt: line 3, column 5: unknown character 'x'"},
      {"to-png short.BIN short.png", 1, "", "short.BIN: the file has 517 bytes, an icon file has 518"},
      {"to-text missing.BIN missing.txt", 1, "", "cannot read missing.BIN: no such file"},
      {"to-png huge.BIN huge.png", 1, "", "huge.BIN: the file has 6442450944 bytes, an icon file has 518"},
      {"from-text huge.txt huge2.BIN", 1, "",
       "huge.txt: the file has 314572800 bytes, more than the 1048576 it may have"},
      {"to-text . dot.txt", 1, "", "cannot read .: not a regular file"},
      {"--help", 0, "other links to the old file keep the old content", ""},
      {"", 2, "", "no verb given"},
      {"paint good.BIN out.png", 2, "", "unknown verb 'paint'"},
      {"to-png good.BIN", 2, "", "to-png takes 2 files (IN OUT), not 1"},
      {"to-text good.BIN a.txt b.txt", 2, "", "to-text takes 1 or 2 files (IN [OUT]), not 3"},
      {"--quiet to-png good.BIN out.png", 2, "", "unknown option '--quiet'"},
      {"from-text --scale 2 good.txt out.BIN", 2, "", "--scale applies only to to-png and from-png"},
      {"to-png --scale 0 good.BIN out.png", 2, "", "--scale needs a whole number from 1 to 16"},
      {"to-png --scale 3x good.BIN out.png", 2, "", "--scale needs a whole number"},
      {"to-png good.BIN out.png --scale", 2, "", "--scale needs a whole number"},
  };
  for (const test::CommandCase& c : cases) test::ExpectOutcome(Run(c.arguments), c, "tarvo-icon");
  // again.BIN was written from the text and then named as the output of the refused from-png, so
  // equal bytes show both that the text round trip is exact and that the refusal left the file
  // alone.
  EXPECT_EQ(test::ExistingHostFileBytes(File("again.BIN")), test::ExistingHostFileBytes(File("good.BIN")));
  for (const char* name : {"bad.BIN", "out.png", "huge.png", "huge2.BIN", "dot.txt"}) {
    EXPECT_FALSE(fs::exists(File(name))) << name;
  }
}

TEST_F(TarvoIconBinaryTest, FromPngWithAScaleReadsBackWhatToPngWroteAtThatScale) {
  const std::vector<std::uint8_t> icon = EncodeIconFile(SampleIcon());
  Write("good.BIN", icon);
  // 1 and 16 are the ends of the range that --scale accepts.
  for (const int scale : {1, 2, 16}) {
    SCOPED_TRACE(scale);
    const std::string option = " --scale " + std::to_string(scale) + " ";
    ASSERT_EQ(Run("to-png" + option + "good.BIN big.png").exitCode, 0);
    const test::ToolRun back = Run("from-png" + option + "big.png back.BIN");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(test::ExistingHostFileBytes(File("back.BIN")), icon);
  }
  IndexedImage odd = Enlarge(SampleIcon(), 2);
  // Changes the top right pixel of the 2 x 2 block that begins at (4, 6), at index 6 * 64 + 5 =
  // 389. The modulo keeps it a palette colour, so the block check has to refuse it and not the
  // colour check.
  odd.indices[6 * 64 + 5] = (odd.indices[6 * 64 + 5] + 1) % 16;
  ASSERT_TRUE(WritePng(File("odd.png"), odd, error_)) << error_;
  const test::CommandCase cases[] = {
      {"from-png --scale 2 odd.png odd.BIN", 1, "",
       "tarvo-icon: odd.png: pixel (5, 6) is not of the colour of the 2 x 2 block it is in, which begins at (4, 6): "
       "at --scale 2 each block is one pixel of the icon\n"},
      {"from-png --scale 3 odd.png odd.BIN", 1, "",
       "tarvo-icon: odd.png: the image is 64 x 64 pixels, an icon at --scale 3 is 96 x 96 (give --scale 2 for a "
       "picture that to-png --scale 2 made)\n"},
      {"from-png --scale 17 odd.png odd.BIN", 2, "", "--scale needs a whole number from 1 to 16"},
  };
  for (const test::CommandCase& c : cases) test::ExpectOutcome(Run(c.arguments), c, "tarvo-icon");
  EXPECT_FALSE(fs::exists(File("odd.BIN")));
}

// A FIFO is no picture, and opening one would wait for a writer for good.
TEST_F(TarvoIconBinaryTest, FromPngRefusesAFifoWithoutWaitingForAWriter) {
  ASSERT_EQ(::mkfifo(File("pipe.png").c_str(), 0644), 0);
  // The time limit turns endless waiting into exit code 124, so a hang becomes a failed test.
  const test::ToolRun run = Run("from-png pipe.png out.BIN", "timeout 10 ");
  EXPECT_EQ(run.exitCode, 1) << "124: it waited";
  EXPECT_EQ(run.err, "tarvo-icon: cannot read pipe.png: not a regular file\n");
  EXPECT_FALSE(fs::exists(File("out.BIN")));
}

// The size that is checked and the pixels that are converted come from one
// read of one open file, so a picture renamed into place between the two
// cannot slip past the check.
TEST_F(TarvoIconBinaryTest, FromPngOpensItsInputOnce) {
  ASSERT_TRUE(WritePng(File("icon.png"), SampleIcon(), error_)) << error_;
  // Non-blocking, so the read loop below ends with an error once the queue is empty instead of
  // waiting for more events. The watch has to be in place before the program runs, as earlier
  // opens are not reported.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The closes keep the opens apart: identical events in a row are merged.
  ASSERT_GE(::inotify_add_watch(watch, File("icon.png").c_str(), IN_OPEN | IN_CLOSE), 0);
  const test::ToolRun run = Run("from-png icon.png icon.BIN");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int opens = 0;
  // The buffer is read as inotify_event records, so it needs their alignment. One read can return
  // several records, and the next begins after the fixed part plus len bytes of name.
  alignas(inotify_event) char events[4096];
  for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
    for (char* at = events; at < events + got;
         at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
      opens += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
    }
  }
  ::close(watch);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(test::ExistingHostFileBytes(File("icon.BIN")), EncodeIconFile(SampleIcon()));
}

// g++ and clang name an AddressSanitizer build differently.
#if defined(__SANITIZE_ADDRESS__)
#define TARVO_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has a condition of its own because a preprocessor without __has_feature could
// not parse it beside the defined() check.
#define TARVO_TEST_UNDER_ASAN 1
#endif
#endif

#if !defined(TARVO_TEST_UNDER_ASAN)
// A picture whose pixels need more memory than the tool may have: its size
// is refused before any pixel is read. (AddressSanitizer cannot run under
// such a limit.)
TEST_F(TarvoIconBinaryTest, APictureOfTheWrongSizeIsRefusedUnread) {
  // The samples take 4096 * 4096 * 3 bytes, 48 MiB, in the test's own process. The limit of 100000
  // KiB is set in the shell that starts the program. The side is 128 icons long, beyond the
  // largest scale of 16, so the message has no hint about --scale.
  constexpr int kSide = 4096;
  const std::vector<std::uint8_t> black(kSide * kSide * 3, 0x00);
  test::WriteFormatPng(File("large.png"), kSide, kSide, test::PngFormat::kRgb8, black.data());
  const test::ToolRun run = Run("from-png large.png large.BIN", "ulimit -v 100000 && ");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "tarvo-icon: large.png: the image is 4096 x 4096 pixels, an icon is 32 x 32\n");
  EXPECT_FALSE(fs::exists(File("large.BIN")));
}
#endif

}  // namespace
}  // namespace tarvo
