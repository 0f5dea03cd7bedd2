// What both tools do with their outputs, as cp and the coreutils do: an
// output that is the input, by whatever path it is named, is refused and
// the input kept; a write error on standard output ends the tool with 1 and
// a message; "-" is standard output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/test_data.h"
#include "support/tool_run.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// One refused command line. The message is matched against the end of standard error, so a case
// may give the tail alone; the first case of each tool also spells out the program's name in
// front.
struct ToolCase {
  std::string program;
  std::string arguments;
  std::string message;  // what standard error must hold
};

// gtest builds a new fixture for each test, so each starts from its own directory: a theme and an
// icon in binary form, their text and PNG forms made by the tools themselves, and two more names
// for N.BIN.
class ToolOutputsTest : public ::testing::Test {
 protected:
  ToolOutputsTest() {
    fs::copy_file(test::RuntimeDir() / "THEMES/NIGHT.BIN", File("N.BIN"));
    fs::copy_file(test::RuntimeDir() / "ICONS/LOGO.BIN", File("L.BIN"));
    // ASSERT_ macros cannot be used in a constructor, so a failed conversion is recorded here and
    // the test body still runs.
    EXPECT_EQ(Run("tarvo-theme", "to-text N.BIN n.txt").exitCode, 0);
    EXPECT_EQ(Run("tarvo-icon", "to-text L.BIN l.txt").exitCode, 0);
    EXPECT_EQ(Run("tarvo-icon", "to-png L.BIN l.png").exitCode, 0);
    // A relative symlink target is resolved from the link's own directory, so the bare name is
    // enough. The hard link needs the full path, which would otherwise be looked up in the test's
    // working directory.
    fs::create_symlink("N.BIN", File("link-to-N"));
    fs::create_hard_link(File("N.BIN"), File("hard-N"));
  }
  fs::path File(const std::string& name) const { return dir_.path() / name; }
  // The redirection is shell text such as ">/dev/full"; when it is left empty, standard output can
  // be read from the result's out.
  test::ToolRun Run(const std::string& program, const std::string& arguments, const std::string& redirection = "") {
    return test::RunBuiltProgram(program, dir_.path(), arguments, "", redirection);
  }
  // Every entry of the directory with its bytes (a link by its target).
  std::map<std::string, std::vector<std::uint8_t>> Contents() const {
    // The map sorts by name, so two snapshots compare equal whatever order the directory iterator
    // happens to use.
    std::map<std::string, std::vector<std::uint8_t>> contents;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // Links are told apart before any reading, because opening one would give the bytes of N.BIN
      // and hide that the link had been replaced by a plain copy.
      if (entry.is_symlink()) {
        const std::string target = fs::read_symlink(entry.path()).string();
        contents[name] = {target.begin(), target.end()};
      } else {
        contents[name] = test::ExistingHostFileBytes(entry.path());
      }
    }
    return contents;
  }

  test::TempDir dir_;
};

TEST_F(ToolOutputsTest, AnOutputThatIsTheInputIsRefusedAndTheInputKept) {
  // The theme cases name one file by the same text, a "./" prefix, a symlink, a hard link and a
  // detour through the parent directory, so comparing the path strings would catch only the first.
  // The messages repeat each path as it was typed.
  const ToolCase cases[] = {
      {"tarvo-theme", "to-text N.BIN N.BIN", "tarvo-theme: cannot write N.BIN: it is the input file N.BIN\n"},
      {"tarvo-theme", "to-text N.BIN ./N.BIN", "cannot write ./N.BIN: it is the input file N.BIN\n"},
      {"tarvo-theme", "to-text ./N.BIN link-to-N", "cannot write link-to-N: it is the input file ./N.BIN\n"},
      {"tarvo-theme", "to-text N.BIN hard-N", "cannot write hard-N: it is the input file N.BIN\n"},
      {"tarvo-theme", "from-text n.txt n.txt", "cannot write n.txt: it is the input file n.txt\n"},
      {"tarvo-theme", "render N.BIN ../" + dir_.path().filename().string() + "/N.BIN", "it is the input file N.BIN\n"},
      {"tarvo-icon", "to-png L.BIN L.BIN", "tarvo-icon: cannot write L.BIN: it is the input file L.BIN\n"},
      {"tarvo-icon", "to-text L.BIN ./L.BIN", "cannot write ./L.BIN: it is the input file L.BIN\n"},
      {"tarvo-icon", "from-text l.txt l.txt", "cannot write l.txt: it is the input file l.txt\n"},
      {"tarvo-icon", "from-png l.png l.png", "cannot write l.png: it is the input file l.png\n"},
  };
  // One snapshot serves all the cases since none may change anything; damage done by one case
  // therefore makes the later ones fail too.
  const auto before = Contents();
  for (const ToolCase& c : cases) {
    const test::ToolRun run = Run(c.program, c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.program << " " << c.arguments;
    EXPECT_TRUE(run.err.ends_with(c.message)) << c.program << " " << c.arguments << ": " << run.err;
    // Comparing the whole directory also catches a stray temporary file or a replaced link, not
    // just lost input bytes.
    EXPECT_EQ(Contents(), before) << c.program << " " << c.arguments;
  }
}

TEST_F(ToolOutputsTest, AWriteErrorOnStandardOutputEndsTheToolWithAMessage) {
  // The list command takes a directory, so it gets one that holds just a theme, apart from the
  // icon, text and PNG files.
  fs::create_directory(File("dir"));
  fs::copy_file(File("N.BIN"), File("dir/N.BIN"));
  const std::pair<std::string, std::string> cases[] = {
      {"tarvo-theme", "--help"},          {"tarvo-theme", "--version"},      {"tarvo-theme", "show N.BIN"},
      {"tarvo-theme", "check N.BIN"},     {"tarvo-theme", "list dir"},       {"tarvo-theme", "to-text N.BIN"},
      {"tarvo-theme", "to-text N.BIN -"}, {"tarvo-icon", "--help"},          {"tarvo-icon", "--version"},
      {"tarvo-icon", "to-text L.BIN"},    {"tarvo-icon", "to-text L.BIN -"},
  };
  for (const auto& [program, arguments] : cases) {
    SCOPED_TRACE(program + " " + arguments);
    // The same run to a file says all went well, so the failure below is
    // the output's alone.
    EXPECT_EQ(Run(program, arguments).exitCode, 0);
    // /dev/full opens normally but fails each write with ENOSPC. Short output such as --version
    // can sit in a buffer until it is flushed, so the error may appear only at the very end of the
    // run.
    const test::ToolRun full = Run(program, arguments, ">/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, program + ": cannot write standard output: No space left on device\n");
  }
  // A closed standard output is no success either.
  const test::ToolRun closed = Run("tarvo-theme", "show N.BIN", ">&-");
  EXPECT_EQ(closed.exitCode, 1);
  // With descriptor 1 closed, a write fails with EBADF, hence a different system message from the
  // one for a full device.
  EXPECT_EQ(closed.err, "tarvo-theme: cannot write standard output: Bad file descriptor\n");
}

TEST_F(ToolOutputsTest, TextGoesToStandardOutputWithoutAnOutputFileOrForADash) {
  const std::string themeText = test::HostFileText(File("n.txt"));
  const std::string iconText = test::HostFileText(File("l.txt"));
  // These two checks make sure the expected texts are real; if both files were empty, a tool that
  // printed nothing would pass the comparisons below.
  ASSERT_TRUE(themeText.find("name: \"Night\"") != std::string::npos) << themeText;
  ASSERT_TRUE(iconText.starts_with("# L: 32 x 32 icon")) << iconText;
  const auto before = Contents();
  struct TextCase {
    std::string program;
    std::string arguments;
    std::string text;
  } cases[] = {
      {"tarvo-theme", "to-text N.BIN", themeText},
      {"tarvo-theme", "to-text N.BIN -", themeText},
      {"tarvo-icon", "to-text L.BIN", iconText},
      {"tarvo-icon", "to-text L.BIN -", iconText},
  };
  for (const TextCase& c : cases) {
    const test::ToolRun run = Run(c.program, c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.program << " " << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, c.text) << c.program << " " << c.arguments;
    EXPECT_EQ(run.err, "");
  }
  // A tool that took the dash for a file name would leave an extra entry here.
  EXPECT_EQ(Contents(), before) << "no file named '-'";
}

}  // namespace
}  // namespace tarvo
