// The DOS drive over a fresh host directory per test: searches, names and
// aliases, the drive boundary, read-only files and directories, files with
// atomic create, drives and current directories.
#include "tarvo/platform/dos/dos_drive.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/named_case.h"
#include "tarvo/platform/dos/host_file.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Views the text in place without copying it, so the span must not outlive the text. The length
// leaves out a literal's closing null: Bytes("XY") is 2 bytes.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Each test gets its own temporary directory as drive C:. Drives are made by NewDrive inside the
// tests rather than in SetUp, so that a test can first lay out the host files its drive will meet.
class DosDriveTest : public ::testing::Test {
 protected:
  const fs::path& root() const { return dir_.path(); }

  void WriteHost(const fs::path& relative, std::string_view content) const {
    // An output stream does not create missing directories, so the parents come first.
    fs::create_directories((root() / relative).parent_path());
    // The unnamed stream closes at the end of this statement, so the content is on the host before
    // the next call looks for it. An existing file is emptied first.
    std::ofstream(root() / relative, std::ios::binary) << content;
  }
  // With an absolute argument the / operator drops root(), which lets ExpectUntouched read a file
  // outside the drive through this same helper.
  std::string ReadHost(const fs::path& relative) const { return test::HostFileText(root() / relative); }
  void MakeHostDir(const fs::path& relative) const { fs::create_directories(root() / relative); }
  // Every host name in a directory, dot-files included.
  std::set<std::string> HostNames(const fs::path& relative) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root() / relative)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  DosDrive NewDrive(const fs::path& workingDir = {}) const {
    // An empty workingDir still names the root. The program path need not exist on the host: most
    // tests never create THEMEEDIT, and it then appears in no listing.
    return DosDrive(root(), root() / workingDir, root() / "THEMEEDIT");
  }

  // Names found until the first failure.
  static std::vector<std::string> Listing(DosDrive& drive, std::string_view pattern, std::uint8_t attr) {
    std::vector<std::string> names;
    DirectorySearch rec;
    // Searches report through SearchError, apart from the pending error that files and directory
    // calls set. The loop ends on any failure, so an empty result does not tell a missing match
    // from a bad path; SearchErrorsTellNoMatchFromNoDirectory checks the codes themselves.
    for (drive.FindFirst(pattern, attr, rec); drive.SearchError() == kDosOk; drive.FindNext(rec)) {
      names.push_back(rec.name);
    }
    return names;
  }
  static std::string ReadDos(DosDrive& drive, std::string_view path) {
    DosFile file(drive);
    // The marker text stands apart from an empty file's content, and the pending error is left in
    // the drive for the caller to take.
    if (!file.Open(path, OpenMode::kReadOnly)) return "<open failed>";
    std::string content(static_cast<std::size_t>(file.Size()), '\0');
    // Cut to what was really read, so a short read shows up as shorter content instead of trailing
    // null characters.
    content.resize(file.Read({reinterpret_cast<std::uint8_t*>(content.data()), content.size()}));
    EXPECT_TRUE(file.Close());
    return content;
  }
  static bool WriteDos(DosDrive& drive, std::string_view path, std::string_view content) {
    DosFile file(drive);
    // The chain stops at the first failure. After a short write Close is not reached, and the
    // file's destructor then drops the new content instead of putting it in place of the old.
    return file.Create(path) && file.Write(Bytes(content)) == content.size() && file.Close();
  }

 private:
  test::TempDir dir_;
};

// A small themes directory: mixed host case, a file without extension, a
// subdirectory and a dot-file.
class DosSearchTest : public DosDriveTest {
 protected:
  void SetUp() override {
    WriteHost("THEMES/DEFAULT.BIN", "0123456789");
    WriteHost("THEMES/dark.bin", "dark");
    WriteHost("THEMES/NOTES.TXT", "");
    WriteHost("THEMES/README", "");
    WriteHost("THEMES/.hidden.bin", "");
    MakeHostDir("THEMES/SUB");
    MakeHostDir("THEMES/.git");
    MakeHostDir("CONFIG");
  }
};

// Order follows the host names by character value, not the DOS names: dark.bin is shown as
// DARK.BIN but comes last, because lower-case letters sort after capitals. kAttrDirectory adds
// directories to the files rather than selecting directories alone, and the root has no "." or
// ".." entries.
TEST_F(DosSearchTest, PatternsAndAttributesSelectEntriesInHostNameOrder) {
  struct Case {
    const char* pattern;
    std::uint8_t attr;
    std::vector<std::string> names;
  };
  // A "*" without a dot matches just the names without an extension, hence README but not
  // NOTES.TXT. A "?" at the end of the name part may match nothing, so DARK?.BIN finds DARK.BIN.
  const Case cases[] = {
      {"C:\\THEMES\\*.BIN", kAttrArchive, {"DEFAULT.BIN", "DARK.BIN"}},
      {"C:\\THEMES\\*.*", kAttrArchive, {"DEFAULT.BIN", "NOTES.TXT", "README", "DARK.BIN"}},
      {"C:\\THEMES\\*.*", kAttrDirectory, {".", "..", "DEFAULT.BIN", "NOTES.TXT", "README", "SUB", "DARK.BIN"}},
      {"C:\\THEMES\\*", kAttrArchive, {"README"}},
      {"C:\\THEMES\\*", kAttrDirectory, {".", "..", "README", "SUB"}},
      {"C:\\THEMES\\D?R?.BIN", kAttrArchive, {"DARK.BIN"}},
      {"C:\\THEMES\\DARK?.BIN", kAttrArchive, {"DARK.BIN"}},
      {"c:\\themes\\default.bin", kAttrArchive, {"DEFAULT.BIN"}},
      {"C:\\THEMES\\SUB", kAttrArchive, {}},
      {"C:\\THEMES\\SUB", kAttrDirectory, {"SUB"}},
      {"THEMES\\*.TXT", kAttrArchive, {"NOTES.TXT"}},
      {"THEMES/*.TXT", kAttrArchive, {"NOTES.TXT"}},
      {"C:\\*.*", kAttrDirectory, {"CONFIG", "THEMEEDI", "THEMES"}},
  };
  // Exactly eight letters, so it keeps its name without an alias. It must exist before the listing
  // of the root in the last case, where it sorts between CONFIG and THEMES.
  WriteHost("THEMEEDI", "");
  DosDrive drive = NewDrive();
  for (const Case& c : cases) {
    EXPECT_EQ(Listing(drive, c.pattern, c.attr), c.names) << c.pattern << " attr " << int(c.attr);
  }
}

// A pattern in a directory that exists gives kDosNoMoreFiles when nothing matches, even for a
// dot-file that is really there. A directory part that is missing, is a file or climbs above the
// root gives kDosPathNotFound, as does a pattern with no name in it.
TEST_F(DosSearchTest, SearchErrorsTellNoMatchFromNoDirectory) {
  struct Case {
    const char* pattern;
    int error;
  };
  const Case cases[] = {
      {"C:\\THEMES\\*.XYZ", kDosNoMoreFiles},
      {"C:\\THEMES\\.HIDDEN.BIN", kDosNoMoreFiles},
      {"C:\\NOWHERE\\*.*", kDosPathNotFound},
      {"C:\\THEMES\\README\\*.*", kDosPathNotFound},
      {"", kDosPathNotFound},
      {"C:\\THEMES\\", kDosPathNotFound},
      {"C:\\..\\*.*", kDosPathNotFound},
      {"A:\\*.*", kDosDriveNotReady},
      {"D:\\*.*", kDosInvalidDrive},
  };
  DosDrive drive = NewDrive();
  for (const Case& c : cases) {
    DirectorySearch rec;
    drive.FindFirst(c.pattern, kAttrDirectory, rec);
    EXPECT_EQ(drive.SearchError(), c.error) << c.pattern;
  }
}

// README is the single match, so the first FindNext already runs off the end. The second one
// checks that a finished search neither starts over nor clears its error.
TEST_F(DosSearchTest, FindNextAfterTheLastEntryKeepsFailing) {
  DosDrive drive = NewDrive();
  DirectorySearch rec;
  drive.FindFirst("THEMES\\README", kAttrArchive, rec);
  ASSERT_EQ(drive.SearchError(), kDosOk);
  drive.FindNext(rec);
  EXPECT_EQ(drive.SearchError(), kDosNoMoreFiles);
  drive.FindNext(rec);
  EXPECT_EQ(drive.SearchError(), kDosNoMoreFiles);
}

TEST_F(DosSearchTest, EntriesReportAttributesAndSizes) {
  // The read-only attribute is derived from the owner's write permission, so this must change
  // before the search reads it.
  fs::permissions(root() / "THEMES/dark.bin", fs::perms::owner_write, fs::perm_options::remove);
  // Starting inside THEMES lets the bare names below resolve there, and gives a directory that has
  // a ".." entry, which the root lacks.
  DosDrive drive = NewDrive("THEMES");
  struct Case {
    const char* name;
    std::uint8_t attr;
    std::uint32_t size;
  };
  const Case cases[] = {
      {"DEFAULT.BIN", kAttrArchive, 10},
      {"DARK.BIN", kAttrArchive | kAttrReadOnly, 4},
      {"SUB", kAttrDirectory, 0},
      {"..", kAttrDirectory, 0},
  };
  for (const Case& c : cases) {
    DirectorySearch rec;
    // Asking with kAttrDirectory admits files and directories alike, so one call serves each case.
    // The attributes come back in rec.attr, where a plain file still says archive.
    drive.FindFirst(c.name, kAttrDirectory, rec);
    ASSERT_EQ(drive.SearchError(), kDosOk) << c.name;
    EXPECT_EQ(rec.name, c.name);
    EXPECT_EQ(rec.attr, c.attr) << c.name;
    EXPECT_EQ(rec.size, c.size) << c.name;
  }
}

TEST_F(DosSearchTest, DotFilesAreNeitherListedNorReachable) {
  DosDrive drive = NewDrive();
  DosFile file(drive);
  EXPECT_FALSE(file.Open("THEMES\\.hidden.bin", OpenMode::kReadOnly));
  // Any error will do here; what matters is that the file does not open. Taking the error also
  // clears it, so the next check sees the result of ChangeDirectory alone.
  EXPECT_NE(drive.TakePendingError(), kDosOk);
  drive.ChangeDirectory("THEMES\\.git");
  EXPECT_EQ(drive.TakePendingError(), kDosPathNotFound);
  EXPECT_FALSE(drive.HostPath("THEMES\\.git").has_value());
}

class DosAliasTest : public DosDriveTest {
 protected:
  // An alias is the first six letters without spaces, in capitals, then ~ and a number, with the
  // extension kept. Numbers follow host name order: "My Long Theme.bin" sorts first, as M comes
  // before m, and becomes MYLONG~1.BIN, leaving MYLONG~2.BIN for "my long theme 2.bin".
  void SetUp() override {
    WriteHost("THEMES/My Long Theme.bin", "long");
    WriteHost("THEMES/my long theme 2.bin", "long 2");
    WriteHost("THEMES/Long Directory/inner.bin", "inner");
  }
};

TEST_F(DosAliasTest, AliasesAreListed) {
  DosDrive drive = NewDrive();
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrDirectory),
            (std::vector<std::string>{".", "..", "LONGDI~1", "MYLONG~1.BIN", "MYLONG~2.BIN"}));
  EXPECT_EQ(Listing(drive, "THEMES\\MYLONG~2.*", kAttrArchive), (std::vector<std::string>{"MYLONG~2.BIN"}));
}

TEST_F(DosAliasTest, AliasesOpenAndWriteTheHostFile) {
  DosDrive drive = NewDrive();
  EXPECT_EQ(ReadDos(drive, "THEMES\\MYLONG~2.BIN"), "long 2");
  // The alias is accepted in lower case too. The save must land in the long-named host file; a new
  // host file called MYLONG~1.BIN would show in the HostNames check below.
  ASSERT_TRUE(WriteDos(drive, "themes\\mylong~1.bin", "rewritten"));
  EXPECT_EQ(ReadHost("THEMES/My Long Theme.bin"), "rewritten");
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"Long Directory", "My Long Theme.bin", "my long theme 2.bin"}));
}

TEST_F(DosAliasTest, AliasedDirectoriesWorkAsCurrentDirectory) {
  DosDrive drive = NewDrive();
  drive.ChangeDirectory("THEMES\\LONGDI~1");
  ASSERT_EQ(drive.TakePendingError(), kDosOk);
  // The current directory is reported by its alias, while the calls after it work in the
  // long-named host directory.
  EXPECT_EQ(drive.CurrentDirectory(0), "C:\\THEMES\\LONGDI~1");
  EXPECT_EQ(Listing(drive, "*.BIN", kAttrArchive), (std::vector<std::string>{"INNER.BIN"}));
  drive.MakeDirectory("NEWDIR");
  EXPECT_EQ(drive.TakePendingError(), kDosOk);
  EXPECT_TRUE(fs::is_directory(root() / "THEMES/Long Directory/NEWDIR"));
  EXPECT_EQ(drive.HostPath("INNER.BIN"), root() / "THEMES/Long Directory/inner.bin");
}

// Other programs change the directory while this one runs: a name DOS has
// shown keeps naming the same host file, so a save goes where it should.
TEST_F(DosDriveTest, ANameOnceShownStaysWithItsHostFile) {
  WriteHost("THEMES/Long Name.bin", "mine");
  WriteHost("THEMES/readme.txt", "notes");
  DosDrive drive = NewDrive();
  // This listing is what gives out the names. The drive has to hold on to them from here, because
  // numbering the directory afresh after the next two files appear would give LONGNA~1.BIN to the
  // other program's file.
  ASSERT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive), (std::vector<std::string>{"LONGNA~1.BIN", "README.TXT"}));
  // Both sort before the names already there.
  WriteHost("THEMES/Long Name 0.bin", "theirs");
  // On the host this is a second file beside readme.txt. Its name fits DOS as it stands, but
  // README.TXT is already held by readme.txt, so the newcomer gets README~1.TXT.
  WriteHost("THEMES/README.TXT", "other notes");
  // Host order decides the place in the list and age decides the number: "Long Name 0.bin" sorts
  // before "Long Name.bin", since a space comes before a dot, yet it takes ~2 because ~1 was given
  // out earlier.
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive),
            (std::vector<std::string>{"LONGNA~2.BIN", "LONGNA~1.BIN", "README~1.TXT", "README.TXT"}));
  EXPECT_EQ(ReadDos(drive, "THEMES\\LONGNA~1.BIN"), "mine");
  ASSERT_TRUE(WriteDos(drive, "THEMES\\LONGNA~1.BIN", "saved"));
  ASSERT_TRUE(WriteDos(drive, "THEMES\\README.TXT", "saved notes"));
  EXPECT_EQ(ReadHost("THEMES/Long Name.bin"), "saved");
  EXPECT_EQ(ReadHost("THEMES/Long Name 0.bin"), "theirs");
  EXPECT_EQ(ReadHost("THEMES/readme.txt"), "saved notes");
  EXPECT_EQ(ReadHost("THEMES/README.TXT"), "other notes");
}

TEST_F(DosDriveTest, ANameWhoseHostFileWentIsNotGivenToAnother) {
  WriteHost("THEMES/Long Name.bin", "mine");
  WriteHost("THEMES/Gone Too.bin", "gone");
  DosDrive drive = NewDrive();
  // Gives out both aliases before their host files are removed; the rest of the test depends on
  // the drive remembering them.
  ASSERT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive), (std::vector<std::string>{"GONETO~1.BIN", "LONGNA~1.BIN"}));
  fs::remove(root() / "THEMES/Long Name.bin");
  fs::remove(root() / "THEMES/Gone Too.bin");
  // Shortens to LONGNA as well. It must become ~2 although no file stands behind ~1 any more, or a
  // save meant for the lost file would overwrite this one.
  WriteHost("THEMES/Long Named.bin", "theirs");
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive), (std::vector<std::string>{"LONGNA~2.BIN"}));
  EXPECT_EQ(ReadDos(drive, "THEMES\\LONGNA~1.BIN"), "<open failed>");
  EXPECT_EQ(drive.TakePendingError(), kDosFileNotFound);
  // Saving under the name brings back the host file it stood for.
  ASSERT_TRUE(WriteDos(drive, "THEMES\\LONGNA~1.BIN", "saved"));
  EXPECT_EQ(ReadHost("THEMES/Long Name.bin"), "saved");
  EXPECT_EQ(ReadHost("THEMES/Long Named.bin"), "theirs");
  // A held name whose host file is now hidden is not the drive's to replace.
  fs::create_symlink("/", root() / "THEMES/Gone Too.bin");
  DosFile file(drive);
  EXPECT_FALSE(file.Create("THEMES\\GONETO~1.BIN"));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  drive.MakeDirectory("THEMES\\GONETO~1.BIN");
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  EXPECT_TRUE(fs::is_symlink(root() / "THEMES/Gone Too.bin"));
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"Gone Too.bin", "Long Name.bin", "Long Named.bin"}));
}

TEST_F(DosAliasTest, WorkingDirectoryMapsThroughAliases) {
  // The working directory is given as a host path and has to be turned into DOS names, the reverse
  // of the lookup that DOS paths go through.
  DosDrive drive = NewDrive("THEMES/Long Directory");
  EXPECT_EQ(drive.CurrentDirectory(0), "C:\\THEMES\\LONGDI~1");
}

TEST_F(DosDriveTest, NamesAreLookedUpCaseInsensitively) {
  WriteHost("Themes/Default.Bin", "colours");
  DosDrive drive = NewDrive();
  EXPECT_EQ(ReadDos(drive, "c:\\themes\\default.bin"), "colours");
  EXPECT_EQ(ReadDos(drive, "THEMES\\DEFAULT.BIN"), "colours");
  EXPECT_EQ(ReadDos(drive, "C:/Themes/Default.Bin"), "colours");
}

// A name new to the directory is made in capitals, whatever case it was typed in. A name that
// matches an existing host file keeps that file's spelling, so no LOWER.BIN appears beside
// lower.bin.
TEST_F(DosDriveTest, CreateMakesUpperCaseNamesAndKeepsExistingHostNames) {
  WriteHost("THEMES/lower.bin", "old");
  DosDrive drive = NewDrive();
  ASSERT_TRUE(WriteDos(drive, "themes\\new.bin", "new"));
  ASSERT_TRUE(WriteDos(drive, "THEMES\\LOWER.BIN", "replaced"));
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"NEW.BIN", "lower.bin"}));
  EXPECT_EQ(ReadHost("THEMES/NEW.BIN"), "new");
  EXPECT_EQ(ReadHost("THEMES/lower.bin"), "replaced");
}

TEST_F(DosDriveTest, ReadOnlyComesFromTheOwnerWriteBit) {
  WriteHost("CONFIG/SYSTEM.BIN", "0123456789");
  // The tests run as root, whom the host lets write regardless of these bits, so the refusals
  // below have to come from the drive's own look at the permission.
  fs::permissions(root() / "CONFIG/SYSTEM.BIN", fs::perms(0444));
  DosDrive drive = NewDrive();
  DosFile file(drive);
  EXPECT_FALSE(file.Open("CONFIG\\SYSTEM.BIN", OpenMode::kReadWrite));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  // Create is refused as well. Its rename at the close would need write permission on the
  // directory but none on the old file, so without a check of its own it would replace a read-only
  // file.
  EXPECT_FALSE(file.Create("CONFIG\\SYSTEM.BIN"));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  EXPECT_EQ(ReadDos(drive, "CONFIG\\SYSTEM.BIN"), "0123456789");
}

TEST_F(DosDriveTest, ReadOnlyDirectoryRefusesNewEntries) {
  WriteHost("THEMES/DEFAULT.BIN", "old");
  fs::permissions(root() / "THEMES", fs::perms(0555));
  DosDrive drive = NewDrive();
  DosFile file(drive);
  EXPECT_FALSE(file.Create("THEMES\\NEW.BIN"));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  // DEFAULT.BIN itself is writable, but a save puts a new file in its place, which changes the
  // directory; a read-only directory therefore refuses this just as it refuses a new name.
  EXPECT_FALSE(file.Create("THEMES\\DEFAULT.BIN"));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  drive.MakeDirectory("THEMES\\SUB");
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"DEFAULT.BIN"}));
}

TEST_F(DosDriveTest, NothingOutsideTheRootIsReachable) {
  test::TempDir outside;
  std::ofstream(outside.path() / "secret.bin") << "secret";
  MakeHostDir("THEMES");
  // One link is to a file and one to a directory, both leading outside. They are made before the
  // drive, so its first listing already has to leave them out.
  fs::create_symlink(outside.path() / "secret.bin", root() / "THEMES/LEAK.BIN");
  fs::create_symlink(outside.path(), root() / "OUT");
  DosDrive drive = NewDrive();

  EXPECT_EQ(Listing(drive, "*.*", kAttrDirectory), (std::vector<std::string>{"THEMES"}));
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive), (std::vector<std::string>{}));
  DosFile file(drive);
  EXPECT_FALSE(file.Open("THEMES\\LEAK.BIN", OpenMode::kReadOnly));
  EXPECT_EQ(drive.TakePendingError(), kDosFileNotFound);
  // The paths with ".." climb one level above the root: THEMES\..\.. is back at the root after the
  // first ".." and would leave it with the second. None of them may move the current directory,
  // which the check after the loop confirms.
  for (const char* path : {"OUT", "..", "\\..", "THEMES\\..\\..", "C:\\..\\OUT"}) {
    drive.ChangeDirectory(path);
    EXPECT_EQ(drive.TakePendingError(), kDosPathNotFound) << path;
  }
  EXPECT_EQ(drive.CurrentDirectory(0), "C:\\");
  // A leading slash means the root of the drive, not of the host, so a full host path does not
  // lead to the host file it names.
  const std::string hostAbsolute = (outside.path() / "secret.bin").string();
  EXPECT_FALSE(file.Open(hostAbsolute, OpenMode::kReadOnly));
  EXPECT_EQ(drive.TakePendingError(), kDosPathNotFound);
  EXPECT_FALSE(drive.HostPath("OUT").has_value());
}

// Host entries the drive hides, each under an 8.3 host name that DOS could
// type: they must come through every operation of the drive untouched.
struct HiddenEntry {
  const char* name;
  // The tests type THEMES\HIDDEN.BIN literally, so each case has to use that name; with another
  // one the Create below would find a free name and succeed.
  const char* hostName;
  // Makes the entry at the path; outside is a directory beyond the drive.
  void (*make)(const fs::path& at, const fs::path& outside);
};

// Throws instead of using an ASSERT, which would merely return from this helper and let the test
// go on without its node. The device number matters for device nodes alone, hence the default for
// pipes.
void MakeNode(const fs::path& at, mode_t mode, dev_t device = 0) {
  if (::mknod(at.c_str(), mode, device) != 0) throw std::system_error(errno, std::generic_category(), at.string());
}

// What a host entry is, without following it: its type, and for a link
// where it leads.
std::string Shape(const fs::path& at) {
  std::error_code error;
  // Looks at the link itself, so a dangling link still counts as present and a link to a pipe
  // differs from the pipe. The type's number is compared just with another Shape from the same
  // run, so its value does not matter.
  const fs::file_status status = fs::symlink_status(at, error);
  if (error || !fs::exists(status)) return "missing";
  std::string shape = std::to_string(static_cast<int>(status.type()));
  if (fs::is_symlink(status)) shape += " -> " + fs::read_symlink(at).string();
  return shape;
}

// Each test calls MakeHidden itself, since one needs the entry before the drive looks and the
// other while a file is being written. ExpectUntouched compares against the shape recorded there,
// so MakeHidden has to come first.
class DosHiddenEntryTest : public DosDriveTest, public test::WithCases<HiddenEntry> {
 protected:
  void SetUp() override {
    std::ofstream(outside_.path() / "secret.bin") << "secret";
    fs::create_directory(outside_.path() / "dir");
    MakeHostDir("THEMES");
    WriteHost("THEMES/REAL.BIN", "real");
  }
  void MakeHidden() {
    GetParam().make(Hidden(), outside_.path());
    shape_ = Shape(Hidden());
  }
  fs::path Hidden() const { return root() / "THEMES" / GetParam().hostName; }
  // Nothing changed: the entry, what an outside link leads to, and the
  // host names beside it.
  void ExpectUntouched() const {
    EXPECT_EQ(Shape(Hidden()), shape_);
    // The listing is of the host, dot-files included, so a temporary file left behind by a refused
    // save would fail here too.
    EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"REAL.BIN", GetParam().hostName}));
    EXPECT_EQ(ReadHost(outside_.path() / "secret.bin"), "secret");
    // A file or directory made through the link to the outside directory would land here.
    EXPECT_TRUE(fs::is_empty(outside_.path() / "dir"));
  }

  test::TempDir outside_;
  std::string shape_;
};

TEST_P(DosHiddenEntryTest, IsNeitherFoundNorReplacedNorMadeADirectory) {
  MakeHidden();
  DosDrive drive = NewDrive();
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrDirectory), (std::vector<std::string>{".", "..", "REAL.BIN"}));
  DosFile file(drive);
  // Opening reports the hidden entry as missing, while creating is denied: the drive does not show
  // the entry, but its name is taken all the same.
  EXPECT_FALSE(file.Open("THEMES\\HIDDEN.BIN", OpenMode::kReadOnly));
  EXPECT_EQ(drive.TakePendingError(), kDosFileNotFound);

  EXPECT_FALSE(file.Create("THEMES\\HIDDEN.BIN"));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  drive.MakeDirectory("THEMES\\HIDDEN.BIN");
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  drive.ChangeDirectory("THEMES\\HIDDEN.BIN");
  EXPECT_EQ(drive.TakePendingError(), kDosPathNotFound);
  ExpectUntouched();
}

// The name is free when Create looks, so Create succeeds. The file takes its name at the close, so
// the check has to be made again there; relying on the first one would replace an entry that
// arrived in between.
TEST_P(DosHiddenEntryTest, AppearingWhileAFileIsWrittenRefusesTheSave) {
  DosDrive drive = NewDrive();
  DosFile file(drive);
  ASSERT_TRUE(file.Create("THEMES\\HIDDEN.BIN"));
  ASSERT_EQ(file.Write(Bytes("new")), 3u);
  MakeHidden();
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DosHiddenEntryTest,
    ::testing::Values(
        HiddenEntry{
            "LinkToAFileOutside", "HIDDEN.BIN",
            [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "secret.bin", at); }},
        HiddenEntry{
            "LinkToADirectoryOutside", "HIDDEN.BIN",
            [](const fs::path& at, const fs::path& outside) { fs::create_directory_symlink(outside / "dir", at); }},
        HiddenEntry{"DanglingLink", "HIDDEN.BIN",
                    [](const fs::path& at, const fs::path&) { fs::create_symlink("NOWHERE.BIN", at); }},
        HiddenEntry{"LinkInsideToAFifo", "HIDDEN.BIN",
                    [](const fs::path& at, const fs::path&) {
                      // Two parents up from THEMES/HIDDEN.BIN is the drive's root. The pipe goes
                      // there, not into THEMES, because ExpectUntouched allows just two names in
                      // THEMES.
                      MakeNode(at.parent_path().parent_path() / "PIPE", S_IFIFO | 0644);
                      fs::create_symlink("../PIPE", at);
                    }},
        // A dot-file, and all in a dot-directory, stays hidden however a link reaches it.
        HiddenEntry{"LinkInsideToADotFile", "HIDDEN.BIN",
                    [](const fs::path& at, const fs::path&) {
                      // A plain file inside the root, so neither its type nor its place hides it:
                      // what hides it is the dot in the name the link leads to.
                      std::ofstream(at.parent_path().parent_path() / ".secret.bin") << "secret";
                      fs::create_symlink("../.secret.bin", at);
                    }},
        HiddenEntry{"LinkInsideIntoADotDirectory", "HIDDEN.BIN",
                    [](const fs::path& at, const fs::path&) {
                      fs::create_directory(at.parent_path().parent_path() / ".git");
                      fs::create_directory_symlink("../.git", at);
                    }},
        HiddenEntry{"Fifo", "HIDDEN.BIN", [](const fs::path& at, const fs::path&) { MakeNode(at, S_IFIFO | 0644); }},
        // The null device's numbers; tests run as root, which may make it.
        HiddenEntry{"CharacterDevice", "HIDDEN.BIN",
                    [](const fs::path& at, const fs::path&) { MakeNode(at, S_IFCHR | 0666, makedev(1, 3)); }}),
    test::CaseName());

// DOS looks names up whatever their host case, so a hidden entry in
// another case still holds its name.
TEST_F(DosDriveTest, AHiddenEntryHoldsItsNameInAnyCase) {
  MakeHostDir("THEMES");
  // The host tells theme.bin from THEME.BIN, so a check for the exact spelling would find nothing
  // and make a second entry beside the pipe.
  MakeNode(root() / "THEMES/theme.bin", S_IFIFO | 0644);
  DosDrive drive = NewDrive();
  DosFile file(drive);
  EXPECT_FALSE(file.Create("THEMES\\THEME.BIN"));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  drive.MakeDirectory("THEMES\\THEME.BIN");
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"theme.bin"}));
  EXPECT_TRUE(fs::is_fifo(root() / "THEMES/theme.bin"));
}

TEST_F(DosDriveTest, DotFilesCannotBeNamed) {
  WriteHost("THEMES/.profile", "dot");
  DosDrive drive = NewDrive();
  DosFile file(drive);
  for (const char* path : {"THEMES\\.PROFILE", "THEMES\\.profile"}) {
    EXPECT_FALSE(file.Create(path)) << path;
    // The name itself is refused, before it matters whether the file exists: the capital spelling
    // has no host file and gives the same error as the one that has.
    EXPECT_EQ(drive.TakePendingError(), kDosPathNotFound) << path;
    drive.MakeDirectory(path);
    EXPECT_EQ(drive.TakePendingError(), kDosPathNotFound) << path;
  }
  EXPECT_EQ(ReadHost("THEMES/.profile"), "dot");
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{".profile"}));
}

TEST_F(DosDriveTest, LinksThatStayInsideTheRootAreFollowed) {
  WriteHost("THEMES/DEFAULT.BIN", "colours");
  // Link targets are relative to the directory holding the link, so LINKED leads to THEMES in the
  // root and ALIAS.BIN to its neighbour DEFAULT.BIN. Both end inside the root at names without a
  // leading dot, which is what sets them apart from the hidden links above.
  fs::create_directory_symlink("THEMES", root() / "LINKED");
  fs::create_symlink("DEFAULT.BIN", root() / "THEMES/ALIAS.BIN");
  DosDrive drive = NewDrive();
  EXPECT_EQ(ReadDos(drive, "THEMES\\ALIAS.BIN"), "colours");
  drive.ChangeDirectory("LINKED");
  ASSERT_EQ(drive.TakePendingError(), kDosOk);
  EXPECT_EQ(Listing(drive, "*.BIN", kAttrArchive), (std::vector<std::string>{"ALIAS.BIN", "DEFAULT.BIN"}));
}

TEST_F(DosDriveTest, CreatedFileReplacesTheOldOneOnlyOnClose) {
  WriteHost("THEMES/DEFAULT.BIN", "old");
  DosDrive drive = NewDrive();
  {
    DosFile file(drive);
    ASSERT_TRUE(file.Create("THEMES\\DEFAULT.BIN"));
    ASSERT_EQ(file.Write(Bytes("new content")), 11u);
    EXPECT_EQ(file.Size(), 11);
    // While the file is open the new content lives in a temporary file: Size counts the 11 bytes
    // written there, the host still has the old content under the real name, and the listing does
    // not show the temporary file.
    EXPECT_EQ(ReadHost("THEMES/DEFAULT.BIN"), "old");
    EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive), (std::vector<std::string>{"DEFAULT.BIN"}));
    ASSERT_TRUE(file.Close());
  }
  EXPECT_EQ(ReadHost("THEMES/DEFAULT.BIN"), "new content");
  {
    // Leaves scope without Close, so the destructor must throw the written bytes away and remove
    // the temporary file instead of finishing the save.
    DosFile abandoned(drive);
    ASSERT_TRUE(abandoned.Create("THEMES\\DEFAULT.BIN"));
    EXPECT_EQ(abandoned.Write(Bytes("lost")), 4u);
  }
  EXPECT_EQ(ReadHost("THEMES/DEFAULT.BIN"), "new content");
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"DEFAULT.BIN"}));
}

// Writes past RLIMIT_FSIZE fail with EFBIG while SIGXFSZ is ignored: a
// real failed write, like a full disk.
class FileSizeLimit {
 public:
  // The limit and the signal handler belong to the whole process, so any other file written while
  // this object lives is limited as well. Keep its scope down to the writes that should fail.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default this signal ends the process, so it has to be ignored before the lower limit
    // takes effect.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Lowers the soft limit alone. The hard limit stays, which is what allows the destructor to
    // raise the soft one again.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so there is no moment at which a write could meet
    // the low limit with the signal's default action in force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(DosDriveTest, FailedWriteLeavesTheOldFileIntact) {
  WriteHost("THEMES/DEFAULT.BIN", "old");
  DosDrive drive = NewDrive();
  const std::string big(200, 'x');
  // Starts at the value the check below rejects, so the test passes just when Close has really
  // reported the failure.
  bool closed = true;
  std::size_t written = 0;
  {
    // Declared before the file, so it is destroyed after it and the file's clean-up still runs
    // under the limit. The results are checked outside the block, once the limit is lifted.
    FileSizeLimit limit(64);
    DosFile file(drive);
    ASSERT_TRUE(file.Create("THEMES\\DEFAULT.BIN"));
    // At most 64 of the 200 bytes fit. Close must then refuse to put the cut-off file in place of
    // the old one.
    written = file.Write(Bytes(big));
    closed = file.Close();
  }
  EXPECT_LT(written, big.size());
  EXPECT_FALSE(closed);
  EXPECT_EQ(drive.TakePendingError(), kDosDiskWriteError);
  EXPECT_EQ(ReadHost("THEMES/DEFAULT.BIN"), "old");
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"DEFAULT.BIN"}));
}

// A failure anywhere on the way of a created file, as a full disk or a bad
// sector would cause it: the file is refused, the old one stays whole and
// no temporary file remains.
struct InjectedFault {
  const char* name;
  HostFault where;
  int hostError;
  int dosError;
};

class DosDriveFaultTest : public DosDriveTest, public test::WithCases<InjectedFault> {
 protected:
  // Faults are set for the process, not for one drive. A test that stops early at an ASSERT could
  // leave one waiting, and it would then strike the next test.
  void TearDown() override { ClearHostFaults(); }
};

TEST_P(DosDriveFaultTest, FailedSaveLeavesTheOldFileAndNothingElse) {
  const InjectedFault& fault = GetParam();
  WriteHost("THEMES/DEFAULT.BIN", "old");
  DosDrive drive = NewDrive();
  // Once over an existing file and once under a new name: the first must keep its old content, the
  // second must leave no file at all.
  for (const char* path : {"THEMES\\DEFAULT.BIN", "THEMES\\NEW.BIN"}) {
    // Set again for each path, since a fault is used up when it fires. It is in place before
    // Create, which still succeeds because the faults strike at the write, the close or the
    // rename.
    InjectHostFault(fault.where, fault.hostError);
    DosFile file(drive);
    ASSERT_TRUE(file.Create(path)) << path;
    // A write fault fails here, the others at the close.
    static_cast<void>(file.Write(Bytes("new content")));
    // Close fails even when the fault already struck in Write, so a caller that checks Close alone
    // still learns that the save was lost.
    EXPECT_FALSE(file.Close()) << path;
    EXPECT_EQ(drive.TakePendingError(), fault.dosError) << path;
  }
  EXPECT_EQ(ReadHost("THEMES/DEFAULT.BIN"), "old");
  EXPECT_EQ(HostNames("THEMES"), (std::set<std::string>{"DEFAULT.BIN"}));
  // Each fault fires once: the next save goes through.
  DosFile file(drive);
  ASSERT_TRUE(file.Create("THEMES\\DEFAULT.BIN"));
  EXPECT_EQ(file.Write(Bytes("new content")), 11u);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadHost("THEMES/DEFAULT.BIN"), "new content");
}

// The DOS code follows the host error, not the step that failed: ENOSPC gives kDosDiskWriteError
// and EIO gives kDosHardwareFailure at the write, the close and the rename alike.
INSTANTIATE_TEST_SUITE_P(
    Faults, DosDriveFaultTest,
    ::testing::Values(InjectedFault{"WriteNoSpace", HostFault::kWrite, ENOSPC, kDosDiskWriteError},
                      InjectedFault{"WriteIoError", HostFault::kWrite, EIO, kDosHardwareFailure},
                      InjectedFault{"CloseNoSpace", HostFault::kClose, ENOSPC, kDosDiskWriteError},
                      InjectedFault{"CloseIoError", HostFault::kClose, EIO, kDosHardwareFailure},
                      InjectedFault{"RenameNoSpace", HostFault::kRename, ENOSPC, kDosDiskWriteError},
                      InjectedFault{"RenameIoError", HostFault::kRename, EIO, kDosHardwareFailure}),
    test::CaseName());

// The drive keeps what it listed while the host directory is unchanged;
// whatever another process does there shows at the very next call, however
// quickly it follows, and the names already given stay.
TEST_F(DosDriveTest, ChangesByAnotherProcessShowAtTheNextCall) {
  WriteHost("THEMES/Long Theme Name.bin", "first");
  WriteHost("THEMES/DEFAULT.BIN", "default");
  DosDrive drive = NewDrive();
  // Fills whatever the drive keeps about the directory, so that the changes below are tested
  // against a listing it has already made.
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive), (std::vector<std::string>{"DEFAULT.BIN", "LONGTH~1.BIN"}));

  // Another program makes a file whose name sorts first, and another alias.
  const auto themes = root() / "THEMES";
  // A shell makes the file, so the change comes from another process. The quotes keep the spaces
  // in the name from splitting it.
  const std::string made = "printf new > '" + (themes / "Another Long Name.bin").string() + "'";
  ASSERT_EQ(std::system(made.c_str()), 0);
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive),
            (std::vector<std::string>{"ANOTHE~1.BIN", "DEFAULT.BIN", "LONGTH~1.BIN"}));
  EXPECT_EQ(ReadDos(drive, "THEMES\\ANOTHE~1.BIN"), "new");
  EXPECT_EQ(ReadDos(drive, "THEMES\\LONGTH~1.BIN"), "first");

  // Removed, grown and made read-only, each seen at once.
  const std::string removed = "rm '" + (themes / "Another Long Name.bin").string() + "'";
  ASSERT_EQ(std::system(removed.c_str()), 0);
  EXPECT_EQ(Listing(drive, "THEMES\\*.*", kAttrArchive), (std::vector<std::string>{"DEFAULT.BIN", "LONGTH~1.BIN"}));
  EXPECT_EQ(ReadDos(drive, "THEMES\\ANOTHE~1.BIN"), "<open failed>");
  EXPECT_EQ(drive.TakePendingError(), kDosFileNotFound);
  WriteHost("THEMES/DEFAULT.BIN", "a longer default");
  fs::permissions(themes / "DEFAULT.BIN", fs::perms::owner_write, fs::perm_options::remove);
  DirectorySearch rec;
  drive.FindFirst("THEMES\\DEFAULT.BIN", kAttrArchive, rec);
  ASSERT_EQ(drive.SearchError(), kDosOk);
  // "a longer default" has 16 characters against 7 before, so an old size kept by the drive would
  // show here.
  EXPECT_EQ(rec.size, 16u);
  EXPECT_EQ(rec.attr & kAttrReadOnly, kAttrReadOnly);
  DosFile file(drive);
  EXPECT_FALSE(file.Open("THEMES\\DEFAULT.BIN", OpenMode::kReadWrite));
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);

  // Changes within one tick of the clock are not lost either.
  for (int i = 0; i < 20; ++i) {
    const std::string name = "QUICK" + std::to_string(i) + ".BIN";
    WriteHost("THEMES/" + name, "q");
    EXPECT_EQ(ReadDos(drive, "THEMES\\" + name), "q") << name;
  }
}

TEST_F(DosDriveTest, OpenFailuresSetDosCodes) {
  WriteHost("THEMES/DEFAULT.BIN", "x");
  struct Case {
    const char* path;
    int error;
  };
  // A missing last name gives kDosFileNotFound and a missing directory before it kDosPathNotFound.
  // A directory opened as a file is denied, a trailing backslash asks for a directory where there
  // is a file, and wildcards belong to searches, not to Open.
  const Case cases[] = {
      {"THEMES\\MISSING.BIN", kDosFileNotFound},
      {"NOWHERE\\DEFAULT.BIN", kDosPathNotFound},
      {"THEMES", kDosAccessDenied},
      {"C:\\", kDosAccessDenied},
      {"THEMES\\DEFAULT.BIN\\", kDosPathNotFound},
      {"THEMES\\*.BIN", kDosPathNotFound},
      {"", kDosPathNotFound},
      {"A:\\DEFAULT.BIN", kDosDriveNotReady},
  };
  DosDrive drive = NewDrive();
  for (const Case& c : cases) {
    DosFile file(drive);
    EXPECT_FALSE(file.Open(c.path, OpenMode::kReadOnly)) << c.path;
    EXPECT_EQ(drive.TakePendingError(), c.error) << c.path;
  }
}

TEST_F(DosDriveTest, OpenFilesAreCapped) {
  WriteHost("DEFAULT.BIN", "x");
  DosDrive drive = NewDrive();
  // Holding the files by pointer keeps each DosFile where it is when the vector grows.
  std::vector<std::unique_ptr<DosFile>> files;
  for (int i = 0; i < DosDrive::kMaxOpenFiles; ++i) {
    files.push_back(std::make_unique<DosFile>(drive));
    ASSERT_TRUE(files.back()->Open("DEFAULT.BIN", OpenMode::kReadOnly)) << i;
  }
  DosFile extra(drive);
  EXPECT_FALSE(extra.Open("DEFAULT.BIN", OpenMode::kReadOnly));
  EXPECT_EQ(drive.TakePendingError(), kDosTooManyOpenFiles);
  // Closing any one file frees a place, and the object whose Open was refused can be used again.
  EXPECT_TRUE(files.front()->Close());
  EXPECT_TRUE(extra.Open("DEFAULT.BIN", OpenMode::kReadOnly));
}

TEST_F(DosDriveTest, FileTransfers) {
  WriteHost("DATA.BIN", "abcdef");
  DosDrive drive = NewDrive();
  DosFile file(drive);
  ASSERT_TRUE(file.Open("DATA.BIN", OpenMode::kReadWrite));
  EXPECT_EQ(file.Size(), 6);
  // Reading and writing share one position. Writing 2 bytes moves it to 2, so the read that
  // follows gets the 4 bytes left of 6, "cdef", and an opened file is changed in place rather than
  // replaced.
  ASSERT_EQ(file.Write(Bytes("XY")), 2u);
  std::array<std::uint8_t, 8> buffer{};
  // The rest of the file, shorter than asked: no error.
  EXPECT_EQ(file.Read(buffer), 4u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "cdef");
  EXPECT_EQ(drive.TakePendingError(), kDosOk);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadHost("DATA.BIN"), "XYcdef");

  ASSERT_TRUE(file.Open("DATA.BIN", OpenMode::kReadOnly));
  EXPECT_EQ(file.Write(Bytes("Z")), 0u);
  EXPECT_EQ(drive.TakePendingError(), kDosAccessDenied);
  EXPECT_TRUE(file.Close());
  // After Close the object has no file: Size answers -1, since 0 would be a valid size, and a
  // second Close fails. Both set kDosInvalidHandle.
  EXPECT_EQ(file.Size(), -1);
  EXPECT_EQ(drive.TakePendingError(), kDosInvalidHandle);
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(drive.TakePendingError(), kDosInvalidHandle);
}

TEST_F(DosDriveTest, OtherDrivesAreNotReady) {
  DosDrive drive = NewDrive();
  // Drives are numbered from 1 for A:, so 3 is C:, and 0 means the current drive. 27 and -1 lie
  // outside the letters and must give -1 like the drives that are not there.
  for (int number : {1, 2, 4, 26, 27, -1}) EXPECT_EQ(drive.FreeSpace(number), -1) << number;
  // Free space itself changes as other processes write; only its presence
  // is the drive's to answer.
  EXPECT_GT(drive.FreeSpace(0), 0);
  EXPECT_GT(drive.FreeSpace(3), 0);
  struct Case {
    const char* path;
    int error;
  };
  const Case cases[] = {{"A:", kDosDriveNotReady}, {"B:\\", kDosDriveNotReady}, {"D:\\", kDosInvalidDrive}};
  for (const Case& c : cases) {
    drive.ChangeDirectory(c.path);
    EXPECT_EQ(drive.TakePendingError(), c.error) << c.path;
  }
  // The name of A:'s current directory is still given although the drive is not ready, and the
  // failed changes above have left C: as the current drive.
  EXPECT_EQ(drive.CurrentDirectory(1), "A:\\");
  EXPECT_EQ(drive.CurrentDirectory(0), "C:\\");
}

TEST_F(DosDriveTest, ChangeAndReportTheCurrentDirectory) {
  MakeHostDir("THEMES/SUB");
  WriteHost("README", "");
  DosDrive drive = NewDrive();
  EXPECT_EQ(drive.CurrentDirectory(0), "C:\\");
  struct Step {
    const char* path;
    int error;
    const char* dirAfter;
  };
  // The steps build on each other, each starting where the one before ended, so their order
  // matters. A failed step keeps the directory: MISSING and the file README both leave C:\THEMES.
  // "C:" alone names the drive's current directory and so changes nothing.
  const Step steps[] = {
      {"themes", kDosOk, "C:\\THEMES"},
      {"SUB\\", kDosOk, "C:\\THEMES\\SUB"},
      {"..", kDosOk, "C:\\THEMES"},
      {"MISSING", kDosPathNotFound, "C:\\THEMES"},
      {"C:", kDosOk, "C:\\THEMES"},
      {"\\README", kDosPathNotFound, "C:\\THEMES"},
      {"C:\\THEMES\\SUB", kDosOk, "C:\\THEMES\\SUB"},
      {"\\", kDosOk, "C:\\"},
      {"..", kDosPathNotFound, "C:\\"},
  };
  for (const Step& step : steps) {
    drive.ChangeDirectory(step.path);
    EXPECT_EQ(drive.TakePendingError(), step.error) << step.path;
    EXPECT_EQ(drive.CurrentDirectory(0), step.dirAfter) << step.path;
    EXPECT_EQ(drive.CurrentDirectory(3), drive.CurrentDirectory(0));
  }
}

TEST_F(DosDriveTest, StartsInTheWorkingDirectoryWhenItIsInsideTheRoot) {
  MakeHostDir("themes");
  test::TempDir elsewhere;
  EXPECT_EQ(NewDrive("themes").CurrentDirectory(0), "C:\\THEMES");
  // A working directory outside the root has no DOS name, so the drive starts at its root instead
  // of failing.
  EXPECT_EQ(DosDrive(root(), elsewhere.path(), root() / "THEMEEDIT").CurrentDirectory(0), "C:\\");
}

TEST_F(DosDriveTest, ProgramPathUsesDosNames) {
  // Nine letters are one too many for DOS, so the name is cut to THEMEE and given ~1. tarvo.exe
  // fits and is just put in capitals.
  WriteHost("THEMEEDIT", "");
  WriteHost("bin/tarvo.exe", "");
  EXPECT_EQ(NewDrive().ProgramPath(), "C:\\THEMEE~1");
  EXPECT_EQ(DosDrive(root(), root(), root() / "bin/tarvo.exe").ProgramPath(), "C:\\BIN\\TARVO.EXE");
}

TEST_F(DosDriveTest, MakeDirectoryReportsExistingAndMissingParents) {
  MakeHostDir("themes");
  DosDrive drive = NewDrive();
  struct Case {
    const char* path;
    int error;
  };
  // The order matters: the first case makes CONFIG, the second finds it there and the last makes
  // SUB inside it. THEMES is refused because the host's themes already holds that name.
  const Case cases[] = {
      {"CONFIG", kDosOk},       {"CONFIG", kDosAccessDenied},       {"THEMES", kDosAccessDenied},
      {"\\", kDosAccessDenied}, {"NOWHERE\\SUB", kDosPathNotFound}, {"CONFIG\\SUB\\", kDosOk},
  };
  for (const Case& c : cases) {
    drive.MakeDirectory(c.path);
    EXPECT_EQ(drive.TakePendingError(), c.error) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(root() / "CONFIG/SUB"));
}

// The call that succeeds in between neither clears the error nor replaces it. Taking the error
// resets it, so the second take returns kDosOk.
TEST_F(DosDriveTest, PendingErrorStaysUntilTaken) {
  DosDrive drive = NewDrive();
  drive.ChangeDirectory("MISSING");
  drive.MakeDirectory("CONFIG");
  EXPECT_EQ(drive.TakePendingError(), kDosPathNotFound);
  EXPECT_EQ(drive.TakePendingError(), kDosOk);
}

}  // namespace
}  // namespace tarvo
