// The pure rules of the DOS drive: which host names are 8.3 names, the
// aliases of the others, DOS wild cards, path reading and splitting.
#include "tarvo/platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/dos/dos_path.h"
#include "tarvo/platform/dos/dos_wildcard.h"
#include "tarvo/platform/dos/host_errors.h"

namespace tarvo {
namespace {

// A name passes as it stands on the host, whatever its case. The row of punctuation fills both
// fields to their limits, eight characters before the dot and three after. A dot needs text on
// both sides, so "A." and ".A" fail.
TEST(DosNamesTest, ShortNamesAreEightDotThreeInTheDosCharacterSet) {
  struct Case {
    const char* hostName;
    bool isShort;
  };
  const Case cases[] = {
      {"README.TXT", true},   {"readme.txt", true}, {"Default.Bin", true}, {"ABCDEFGH.IJK", true}, {"NAME~1.BIN", true},
      {"{}!#$%&'.()-", true}, {"ABCDEFGHI", false}, {"A.BCDE", false},     {"A.B.C", false},       {"A B", false},
      {"A.", false},          {".A", false},        {"A+B", false},        {"caf\xc3\xa9", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsShortName(c.hostName), c.isShort) << c.hostName;
}

// Assign answers by position, so dosNames[i] belongs to hostNames[i]. The order of the host names
// matters, because it decides who gets the lower number.
TEST(DosNamesTest, AliasesAreDeterministicAndAvoidTakenNames) {
  struct Case {
    std::vector<std::string> hostNames;  // sorted, as a listing gives them
    std::vector<std::string> dosNames;
  };
  // An alias is at most six characters of the upper-cased stem, a tilde and number, then up to
  // three characters of the text after the last dot. "My Long Theme.bin" loses its spaces, is cut
  // to MYLONG and becomes MYLONG~1.BIN. A space is dropped but a plus sign turns into an
  // underscore, and a stem with nothing left, as in " .txt", is just ~1.
  const Case cases[] = {
      {{"readme.txt"}, {"README.TXT"}},
      {{"My Long Theme.bin", "My Long Theme2.bin"}, {"MYLONG~1.BIN", "MYLONG~2.BIN"}},
      // A real 8.3 name keeps its spelling; the alias moves on.
      {{"MYLONG~1.BIN", "My Long Theme.bin"}, {"MYLONG~1.BIN", "MYLONG~2.BIN"}},
      // Same name but for case: the second one needs an alias.
      {{"ABC", "abc"}, {"ABC", "ABC~1"}},
      {{"archive.tar.gz"}, {"ARCHIV~1.GZ"}},
      {{"photo.jpeg"}, {"PHOTO~1.JPE"}},
      {{"a+b.txt", "x y"}, {"A_B~1.TXT", "XY~1"}},
      {{"trailing."}, {"TRAILI~1"}},
      {{" .txt"}, {"~1.TXT"}},
  };
  // Each row gets a fresh DirectoryNames, since one object keeps the names it gave and would push
  // later rows to higher numbers. front() needs at least one host name in the row.
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryNames().Assign(c.hostNames), c.dosNames) << c.hostNames.front();
  }
}

TEST(DosNamesTest, TwoDigitAliasNumbersShortenTheStem) {
  std::vector<std::string> hostNames;
  hostNames.reserve(11);
  // The numbers 100 to 110 keep the list sorted and lie beyond the six characters kept, so all
  // eleven names compete for LONGFI.
  for (int i = 0; i < 11; ++i) hostNames.push_back("long file " + std::to_string(100 + i) + ".txt");
  const std::vector<std::string> names = DirectoryNames().Assign(hostNames);
  // A shorter result must stop the test here, before the indexing below.
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[0], "LONGFI~1.TXT");
  EXPECT_EQ(names[8], "LONGFI~9.TXT");
  // "~10" takes three of the eight characters, which leaves five for the stem: LONGFI becomes
  // LONGF.
  EXPECT_EQ(names[9], "LONGF~10.TXT");
  EXPECT_EQ(names[10], "LONGF~11.TXT");
}

TEST(DosNamesTest, NamesStayWithTheirHostNamesFromOneListingToTheNext) {
  // The one object is shared by all the calls below, and each expectation depends on the calls
  // before it. In the second listing the host file "BLONG~1.BIN" finds that name held by "b
  // long.bin", so its own stem is cut to BLONG~ and numbered, giving BLONG~~1.BIN.
  DirectoryNames names;
  EXPECT_EQ(names.Assign(std::vector<std::string>{"b long.bin", "readme"}),
            (std::vector<std::string>{"BLONG~1.BIN", "README"}));
  // Newcomers that sort first, an alias-shaped short name, and a short
  // name that differs only in case take no name already given.
  EXPECT_EQ(
      names.Assign(
          std::vector<std::string>{"BLONG~1.BIN", "README", "a long.bin", "b lon g.bin", "b long.bin", "readme"}),
      (std::vector<std::string>{"BLONG~~1.BIN", "README~1", "ALONG~1.BIN", "BLONG~2.BIN", "BLONG~1.BIN", "README"}));
  // Names whose host names went stay held.
  EXPECT_EQ(names.Assign(std::vector<std::string>{"b  long.bin"}), (std::vector<std::string>{"BLONG~3.BIN"}));
  // "b long.bin" was not in the last listing, yet it still holds its alias. The null check comes
  // first because the next line dereferences the result.
  ASSERT_NE(names.HolderOf("BLONG~1.BIN"), nullptr);
  EXPECT_EQ(*names.HolderOf("BLONG~1.BIN"), "b long.bin");
  EXPECT_EQ(*names.HolderOf("README"), "readme");
  EXPECT_EQ(names.HolderOf("NEVER.BIN"), nullptr);
}

// Overlong fields are simply cut here, with no alias number: "verylongname.text" reads as
// VERYLONG.TEX. Wild cards, a second dot, an empty stem and characters outside the DOS set give
// nullopt instead.
TEST(DosNamesTest, ComponentsAreReadTheDosWay) {
  struct Case {
    const char* component;
    std::optional<std::string> normal;
  };
  const Case cases[] = {
      {"themes", "THEMES"},   {"default.bin", "DEFAULT.BIN"}, {"verylongname.text", "VERYLONG.TEX"},
      {"FOO.", "FOO"},        {"NAME~1.BIN", "NAME~1.BIN"},   {"", std::nullopt},
      {".BIN", std::nullopt}, {"A.B.C", std::nullopt},        {"*.BIN", std::nullopt},
      {"A?", std::nullopt},   {"A B", std::nullopt},          {"A+B", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeComponent(c.component), c.normal) << c.component;
}

TEST(DosWildcardTest, MatchesFieldByFieldAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Stem and extension are matched separately. "*" has no extension field, so it rejects A.BIN,
  // while "*.*" also takes names without an extension. "?" stands for one character or for the end
  // of the field, so "A?" matches A and AB but not ABC.
  const Case cases[] = {
      {"*.*", "README", true},
      {"*.*", "A.B", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "README", true},
      {"*", "A.BIN", false},
      {"*.", "README", true},
      {"*.", "A.BIN", false},
      {"*.BIN", "X.BIN", true},
      {"*.BIN", "X.BI", false},
      {"*.BIN", ".", false},
      {"?", "A", true},
      {"?", "AB", false},
      {"A?", "A", true},
      {"A?", "AB", true},
      {"A?", "ABC", false},
      {"*.B?", "X.B", true},
      {"*.B?", "X.BIN", false},
      {"D*.BIN", "DEFAULT.BIN", true},
      {"D*.BIN", "ADEF.BIN", false},
      // Whatever follows '*' in its field is ignored.
      {"DE*LT.BIN", "DEXYZ.BIN", true},
      {"default.bin", "DEFAULT.BIN", true},
      {"DEFAULT.BIN", "DEFAULT.BIX", false},
      // A name longer than its field is cut, as DOS cuts it.
      {"LONGFILENAME.BINARY", "LONGFILE.BIN", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosWildcard(c.pattern).Matches(c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST(DosPathTest, PathsResolveAgainstTheCurrentDirectory) {
  struct Case {
    const char* text;
    std::vector<std::string> base;
    int error;
    // Zero means the text named no drive.
    char drive;
    std::vector<std::string> components;
  };
  // A drive letter alone does not make a path absolute: "C:B" from A gives A, B, while "C:\THEMES"
  // ignores the base. One trailing backslash is accepted, but an empty component in the middle is
  // an error.
  const Case cases[] = {
      {"C:\\THEMES", {"X"}, kDosOk, 'C', {"THEMES"}},
      {"c:\\themes\\", {}, kDosOk, 'C', {"THEMES"}},
      {"themes", {"A"}, kDosOk, 0, {"A", "THEMES"}},
      {"..", {"A", "B"}, kDosOk, 0, {"A"}},
      {"\\", {"A"}, kDosOk, 0, {}},
      {"C:", {"A"}, kDosOk, 'C', {"A"}},
      {"C:B", {"A"}, kDosOk, 'C', {"A", "B"}},
      {"X/Y", {}, kDosOk, 0, {"X", "Y"}},
      {"C:\\A\\.\\B", {}, kDosOk, 'C', {"A", "B"}},
      {"a:\\x", {}, kDosOk, 'A', {"X"}},
      {"..\\..", {"A"}, kDosPathNotFound, 0, {}},
      {"C:\\..", {}, kDosPathNotFound, 'C', {}},
      {"C:\\\\X", {}, kDosPathNotFound, 0, {}},
      {"*.BIN", {}, kDosPathNotFound, 0, {}},
      {"...", {}, kDosPathNotFound, 0, {}},
      {"1:\\", {}, kDosInvalidDrive, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedDosPath parsed = ParseDosPath(c.text);
    const auto absolute = AbsoluteComponents(parsed, c.base);
    // A parse error wins. If parsing succeeded but no absolute path results, the path climbed
    // above the root, as "..\.." does from A, and that counts as path not found.
    const int error = parsed.error != kDosOk ? parsed.error : absolute ? kDosOk : kDosPathNotFound;
    EXPECT_EQ(error, c.error);
    // Rows that fail are compared by error code only; their drive and components are not checked.
    // Past this point absolute is known to hold a value, so it may be dereferenced.
    if (error != kDosOk) continue;
    EXPECT_EQ(parsed.drive, c.drive);
    EXPECT_EQ(*absolute, c.components);
  }
}

TEST(DosPathTest, SplitPathCutsAtTheLastBackslashAndTheFirstDot) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // The dot is looked for only after the directory part, so DIR.X does not yield an extension. The
  // directory keeps its closing backslash or colon and the extension keeps its dot, so the three
  // parts joined give the path back. Nothing is cut to 8.3 length.
  const Case cases[] = {
      {"C:\\THEMES\\DEFAULT.BIN", "C:\\THEMES\\", "DEFAULT", ".BIN"},
      {"C:FOO.BAR", "C:", "FOO", ".BAR"},
      {"NAME", "", "NAME", ""},
      {"C:\\DIR.X\\FILE", "C:\\DIR.X\\", "FILE", ""},
      {"A.B.C", "", "A", ".B.C"},
      {"C:\\", "C:\\", "", ""},
      {"C:\\VERYLONGNAME.TEXT", "C:\\", "VERYLONGNAME", ".TEXT"},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.dir, c.dir) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.ext, c.ext) << c.path;
  }
}

// The leaf is returned with its wild cards intact, and a path that ends in a backslash has an
// empty leaf.
TEST(DosPathTest, SplitLeafSeparatesTheSearchPattern) {
  EXPECT_EQ(SplitLeaf("DIR\\*.BIN").dir, "DIR\\");
  EXPECT_EQ(SplitLeaf("DIR\\*.BIN").leaf, "*.BIN");
  EXPECT_EQ(SplitLeaf("C:*.*").dir, "C:");
  EXPECT_EQ(SplitLeaf("C:*.*").leaf, "*.*");
  EXPECT_EQ(SplitLeaf("*.*").dir, "");
  EXPECT_EQ(SplitLeaf("C:\\THEMES\\").leaf, "");
}

TEST(HostErrorsTest, ErrnoMapsToDosCodes) {
  struct Case {
    int error;
    int dosCode;
  };
  // The mapping is many to one: EACCES and EPERM share a code, as do ENOSPC and EFBIG, so the
  // errno cannot be recovered from the DOS code.
  const Case cases[] = {
      {0, kDosOk},
      {ENOENT, kDosFileNotFound},
      {ENOTDIR, kDosPathNotFound},
      {EMFILE, kDosTooManyOpenFiles},
      {EACCES, kDosAccessDenied},
      {EPERM, kDosAccessDenied},
      {EROFS, kDosWriteProtected},
      {ENOSPC, kDosDiskWriteError},
      {EFBIG, kDosDiskWriteError},
      {EIO, kDosHardwareFailure},
  };
  for (const Case& c : cases) EXPECT_EQ(DosErrorFromErrno(c.error), c.dosCode) << c.error;
}

}  // namespace
}  // namespace tarvo
