// Which host directory becomes drive C: for a built, an installed and a
// pointed-at program, and what an installed program's drive is given.
#include "tarvo/core/program_drive.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Every regular file under dir, by its path relative to dir, with its text.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // Empty directories do not appear in the result, so the tests check CONFIG and the like
    // separately. The iterator does not descend into links to directories either.
    if (!entry.is_regular_file()) continue;
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(entry.path(), 1 << 16, bytes, error)) << error;
    // Relative paths with forward slashes, sorted by the map, make the result comparable with a
    // literal list whatever order the directory is read in.
    files[fs::relative(entry.path(), dir).generic_string()] = std::string(bytes.begin(), bytes.end());
  }
  return files;
}

// Gives each test a temporary tree with an installation in usr, where bin lies beside share/tarvo,
// and a build directory with ICONS next to the program. Tests build a request with Request, turn
// it into a setup with Resolved, and then let SeedDrive fill the drive. SetUp makes no program
// file, so resolving works from the path of the program alone.
class ProgramDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put(kPrefix / "share/tarvo/ICONS/LOGO.BIN", "shipped logo");
    Put(kPrefix / "share/tarvo/THEMES/NIGHT.BIN", "shipped night");
    Put(kPrefix / "share/tarvo/THEMES/SUNNY.BIN", "shipped sunny");
    fs::create_directories(kPrefix / "bin");
    fs::create_directories(kBuilt / "ICONS");
  }
  // Makes the missing parent directories too. It returns nothing because ASSERT_TRUE can only be
  // used in a function without a result.
  void Put(const fs::path& relative, std::string_view text) {
    const fs::path file = dir_.path() / relative;
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(WriteWholeFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error))
        << error;
  }
  fs::path At(const fs::path& relative) const { return dir_.path() / relative; }
  // Neither the home nor the working directory named here exists yet, so a test can tell whether
  // resolving or seeding made it. The chosen drive and the data home are left unset.
  DriveRequest Request(const fs::path& programDir) const {
    DriveRequest request;
    request.programFile = At(programDir / "themeedit");
    request.workingDir = At("somewhere");
    request.home = At("home").string();
    return request;
  }
  DriveSetup Resolved(const DriveRequest& request) {
    DriveSetup setup;
    std::string error;
    // EXPECT rather than ASSERT, since the function returns a value; after a failure the caller
    // goes on with whatever setup holds.
    EXPECT_TRUE(ResolveDrive(request, setup, error)) << error;
    return setup;
  }

  // Both are relative to dir_ and need At, or Put, which adds dir_ itself.
  const fs::path kPrefix = "usr";
  const fs::path kBuilt = "build";
  test::TempDir dir_;
};

TEST_F(ProgramDriveTest, ABuiltProgramsDriveIsItsOwnDirectoryAndGetsNothing) {
  const DriveSetup setup = Resolved(Request(kBuilt));
  EXPECT_EQ(setup.layout.root, At(kBuilt));
  EXPECT_EQ(setup.layout.workingDir, At("somewhere")) << "the working directory maps into the drive as before";
  // A snapshot of the whole temporary tree, so that a file written anywhere in it would be
  // noticed. CONFIG is checked on its own below because an empty directory would not show in it.
  const auto before = Tree(dir_.path());
  std::string problems;
  SeedDrive(setup, problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(Tree(dir_.path()), before);
  EXPECT_FALSE(fs::exists(At(kBuilt / "CONFIG")));
}

TEST_F(ProgramDriveTest, AnInstalledProgramsDriveIsThePerUserDirectorySeededWithIconsAndSamples) {
  const DriveSetup setup = Resolved(Request(kPrefix / "bin"));
  const fs::path own = At("home/.local/share/tarvo");
  EXPECT_EQ(setup.layout.root, own);
  // The request's working directory is dropped here, unlike for a built program: the installed one
  // starts in its own drive. Its program file still points into the installation.
  EXPECT_EQ(setup.layout.workingDir, own);
  EXPECT_EQ(setup.layout.programFile, At(kPrefix / "bin/themeedit"));
  const auto shipped = Tree(At(kPrefix));
  std::string problems;
  SeedDrive(setup, problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(Tree(own), (std::map<std::string, std::string>{{"ICONS/LOGO.BIN", "shipped logo"},
                                                           {"THEMES/NIGHT.BIN", "shipped night"},
                                                           {"THEMES/SUNNY.BIN", "shipped sunny"}}));
  EXPECT_TRUE(fs::is_directory(own / "CONFIG"));
  EXPECT_EQ(Tree(At(kPrefix)), shipped) << "nothing is written into the installation";
}

TEST_F(ProgramDriveTest, AnInstalledProgramFindsItsReadmeUnderItsOwnPrefix) {
  // SetUp makes no README, so the path is derived from the program's place without the file having
  // to exist. A build directory has no prefix to derive it from.
  EXPECT_EQ(InstalledReadme(At(kPrefix / "bin/themeedit")), At(kPrefix / "share/doc/tarvo/README.md"));
  EXPECT_EQ(InstalledReadme(At(kBuilt / "themeedit")), std::nullopt);
}

TEST_F(ProgramDriveTest, SeedingNeverReplacesTheUsersFilesWhateverTheirCase) {
  // On a DOS drive names match in any case, so this file counts as THEMES/NIGHT.BIN and must keep
  // its place.
  Put("home/.local/share/tarvo/themes/night.bin", "my own night");
  Put("home/.local/share/tarvo/ICONS/LOGO.BIN", "my logo");
  const DriveSetup setup = Resolved(Request(kPrefix / "bin"));
  std::string problems;
  SeedDrive(setup, problems);
  // The second call stands for a later start: it must neither report the files already there nor
  // change them.
  SeedDrive(setup, problems);
  EXPECT_EQ(problems, "");
  // SUNNY.BIN goes into the user's existing lower-case directory. A new THEMES beside it would
  // give the drive two directories with the same DOS name.
  EXPECT_EQ(Tree(setup.layout.root), (std::map<std::string, std::string>{{"ICONS/LOGO.BIN", "my logo"},
                                                                         {"themes/SUNNY.BIN", "shipped sunny"},
                                                                         {"themes/night.bin", "my own night"}}));
  EXPECT_FALSE(fs::exists(setup.layout.root / "THEMES"));
}

TEST_F(ProgramDriveTest, XdgDataHomeNamesThePerUserDirectoryWhenItIsAbsolute) {
  DriveRequest request = Request(kPrefix / "bin");
  request.dataHome = At("data").string();
  EXPECT_EQ(Resolved(request).layout.root, At("data/tarvo"));
  // A relative value is ignored rather than joined to some directory, so the answer falls back to
  // the one below home.
  request.dataHome = "relative/data";
  EXPECT_EQ(Resolved(request).layout.root, At("home/.local/share/tarvo"));
}

TEST_F(ProgramDriveTest, AChosenDirectoryIsTheDriveAndGetsOnlyTheIconsItLacks) {
  Put("project/THEMES/MINE.BIN", "mine");
  // Both passes share one project directory, and their order matters: the first copies the shipped
  // logo into it, and the second finds the logo already present.
  for (const fs::path& programDir : {kPrefix / "bin", kBuilt}) {
    SCOPED_TRACE(programDir);
    // Different text from the shipped logo, so replacing the project's copy in the second pass
    // would show in the comparison below.
    if (programDir == kBuilt) Put(kBuilt / "ICONS/LOGO.BIN", "built logo");
    DriveRequest request = Request(programDir);
    request.chosenDrive = At("project");
    const DriveSetup setup = Resolved(request);
    EXPECT_EQ(setup.layout.root, At("project"));
    EXPECT_EQ(setup.layout.workingDir, At("project"));
    std::string problems;
    SeedDrive(setup, problems);
    EXPECT_EQ(problems, "");
    // The sample themes NIGHT and SUNNY are absent: a directory the user chose gets icons but no
    // themes.
    EXPECT_EQ(Tree(At("project")),
              (std::map<std::string, std::string>{{"ICONS/LOGO.BIN", "shipped logo"}, {"THEMES/MINE.BIN", "mine"}}));
    EXPECT_FALSE(fs::exists(At("home")));
  }
}

// For a look at the drive (a list of its themes), nothing is made: not the
// per-user directory, not its folders, no copies.
TEST_F(ProgramDriveTest, ALookAtTheDriveMakesNothing) {
  DriveRequest request = Request(kPrefix / "bin");
  request.lookOnly = true;
  DriveSetup setup;
  std::string error;
  // The same request without lookOnly succeeds for an installed program whose directory is
  // missing; here it must fail and leave home unmade.
  EXPECT_FALSE(ResolveDrive(request, setup, error));
  EXPECT_EQ(error, At("home/.local/share/tarvo").string() +
                       ": no such directory yet (the programs make it, with the sample themes, when they first start)");
  EXPECT_FALSE(fs::exists(At("home")));
  fs::create_directories(At("home/.local/share/tarvo"));
  // Once the directory exists, the look succeeds, but shippedData stays empty and leaves SeedDrive
  // without a source to copy from.
  setup = Resolved(request);
  EXPECT_EQ(setup.layout.root, At("home/.local/share/tarvo"));
  EXPECT_TRUE(setup.shippedData.empty()) << "nothing to copy";
  request.chosenDrive = At("chosen");
  fs::create_directories(At("chosen"));
  setup = Resolved(request);
  EXPECT_EQ(setup.layout.root, At("chosen"));
  EXPECT_TRUE(setup.shippedData.empty());
  std::string problems;
  SeedDrive(setup, problems);
  // Not even CONFIG is made, which a normal seeding would add.
  EXPECT_TRUE(fs::is_empty(At("chosen")));
  EXPECT_TRUE(fs::is_empty(At("home/.local/share/tarvo")));
}

// The drive never shows a link out of it, and seeding never writes
// through one: a link in place of one of the drive's directories, or of a
// file that would be copied, is left as it is, with nothing written where
// it leads, and each refused directory is a problem line.
TEST_F(ProgramDriveTest, SeedingNeverWritesThroughALinkOutOfTheDrive) {
  const fs::path own = At("home/.local/share/tarvo");
  fs::create_directories(own);
  fs::create_directories(At("outside/icons"));
  fs::create_directories(At("outside/themes"));
  Put("outside/LOGO.BIN", "outside logo");
  fs::create_directory_symlink(At("outside/icons"), own / "ICONS");
  // Lower case on purpose: seeding asks for THEMES and must recognise this link as that directory
  // instead of making a second one beside it.
  fs::create_directory_symlink(At("outside/themes"), own / "themes");
  const DriveSetup setup = Resolved(Request(kPrefix / "bin"));
  std::string problems;
  SeedDrive(setup, problems);
  EXPECT_EQ(Tree(At("outside")), (std::map<std::string, std::string>{{"LOGO.BIN", "outside logo"}}));
  // The second line names THEMES, the name seeding asked for, not the link's own spelling.
  EXPECT_EQ(problems, "cannot make " + (own / "ICONS").string() + ": Access denied\ncannot make " +
                          (own / "THEMES").string() + ": Access denied\n");
  EXPECT_TRUE(fs::is_symlink(own / "ICONS"));
  // A refused directory does not stop the others from being made.
  EXPECT_TRUE(fs::is_directory(own / "CONFIG"));

  // A real ICONS whose LOGO.BIN is a link out: left alone, the rest copied.
  fs::remove(own / "ICONS");
  fs::create_directory(own / "ICONS");
  fs::create_symlink(At("outside/LOGO.BIN"), own / "ICONS/LOGO.BIN");
  // Added after the setup was resolved, so it is copied only because SeedDrive reads the shipped
  // directory when it is called.
  Put(kPrefix / "share/tarvo/ICONS/PAINT.BIN", "shipped paint");
  problems.clear();
  SeedDrive(setup, problems);
  EXPECT_EQ(Tree(At("outside")), (std::map<std::string, std::string>{{"LOGO.BIN", "outside logo"}}));
  EXPECT_EQ(fs::read_symlink(own / "ICONS/LOGO.BIN"), At("outside/LOGO.BIN"));
  // Proves that seeding went on to the other icons after leaving the linked one alone.
  EXPECT_EQ(test::HostFileText(own / "ICONS/PAINT.BIN"), "shipped paint");
}

// One drive for everything: a program inside the directory it is given
// as its drive (cd SRC && build/themeedit --drive .) still has its
// programDir at the drive's root, where seeding and the working directory
// are, not in its own subdirectory.
TEST_F(ProgramDriveTest, AChosenDrivesProgramIsAtItsRootWhereverItLies) {
  Put(kBuilt / "themeedit", "the program");
  DriveRequest request = Request(kBuilt);
  // The drive is the parent of the build directory, so the program lies one level below the
  // drive's root on the host.
  request.chosenDrive = dir_.path();
  const DriveSetup setup = Resolved(request);
  DosDrive drive(setup.layout.root, setup.layout.workingDir, setup.layout.programFile);
  const std::string program = drive.ProgramPath();
  EXPECT_TRUE(program.starts_with("C:\\")) << program;
  // The search starts behind "C:\", whose backslash is at index 2. Finding no other means that the
  // program's path has no directory in it.
  EXPECT_EQ(program.find('\\', 3), std::string::npos) << program;
  EXPECT_EQ(drive.CurrentDirectory(0), "C:\\");
}

TEST_F(ProgramDriveTest, ADriveThatCannotBeHadIsAMessage) {
  Put("a-file", "x");
  struct Case {
    const char* name;
    // Each case spoils one thing in a request that would otherwise succeed, so the message can
    // only come from that change.
    std::function<void(DriveRequest&)> change;
    std::string message;
  } cases[] = {
      {"chosen directory missing", [&](DriveRequest& r) { r.chosenDrive = At("missing"); },
       At("missing").string() + ": no such directory"},
      {"chosen path a file", [&](DriveRequest& r) { r.chosenDrive = At("a-file"); },
       At("a-file").string() + ": not a directory"},
      {"no home", [](DriveRequest& r) { r.home.reset(); },
       "neither XDG_DATA_HOME nor HOME is set, so there is no directory for your themes"},
      {"home is a file", [&](DriveRequest& r) { r.home = At("a-file").string(); },
       "cannot make the directory for your themes, " + At("a-file/.local/share/tarvo").string() + ": "},
  };
  for (const Case& c : cases) {
    DriveRequest request = Request(kPrefix / "bin");
    c.change(request);
    DriveSetup setup;
    std::string error;
    EXPECT_FALSE(ResolveDrive(request, setup, error)) << c.name;
    // Only the beginning is compared, because the last case goes on with a reason after the colon
    // that the test does not fix.
    EXPECT_TRUE(error.starts_with(c.message)) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace tarvo
