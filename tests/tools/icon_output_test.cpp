// What the icon tool does to each kind of path it is given as output: it
// replaces regular files whole, keeping their permissions and owner, writes
// through symbolic links, and refuses everything else, a read-only file
// too, whoever runs it. Tests run as root, so read-only must come from the
// mode bits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "support/headless_run.h"
#include "support/host_files.h"
#include "support/named_case.h"
#include "tarvo-icon/icon_convert.h"
#include "tarvo/platform/files/host_faults.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& file, std::string_view text) { std::ofstream(file, std::ios::binary) << text; }

void MakeNode(const fs::path& at, mode_t mode, dev_t device = 0) {
  if (::mknod(at.c_str(), mode, device) != 0) throw std::system_error(errno, std::generic_category(), at.string());
}

struct stat Lstat(const fs::path& at) {
  struct stat info {};
  if (::lstat(at.c_str(), &info) != 0) throw std::system_error(errno, std::generic_category(), at.string());
  return info;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// An icon whose text form the tool writes to OUT in the case's directory.
class IconOutputTest : public ::testing::Test {
 protected:
  IconOutputTest() {
    IndexedImage icon{kIconSide, kIconSide, std::vector<std::uint8_t>(kIconSide * kIconSide, 9)};
    const std::vector<std::uint8_t> bytes = EncodeIconFile(icon);
    std::ofstream(In(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  fs::path In() const { return input_.path() / "ICON.BIN"; }
  fs::path File(const std::string& name) const { return dir_.path() / name; }
  bool Convert(const fs::path& out) { return IconToText(In(), out, error_); }

  test::TempDir input_;
  test::TempDir dir_;
  std::string error_;
};

struct TargetCase {
  const char* name;
  // Makes OUT (and whatever it leads to) in dir.
  void (*make)(const fs::path& dir);
  const char* refusal;  // empty when OUT is written
};

class IconOutputTargetTest : public IconOutputTest, public test::WithCases<TargetCase> {};

// A refused target is left exactly as it was: type, mode, link, content,
// and no file beside it.
TEST_P(IconOutputTargetTest, IsRefusedWhenItIsNoWritableRegularFile) {
  const TargetCase& c = GetParam();
  c.make(dir_.path());
  const std::set<std::string> names = Names(dir_.path());
  const struct stat before = Lstat(File("OUT"));
  EXPECT_FALSE(Convert(File("OUT")));
  EXPECT_EQ(error_, "cannot write " + File("OUT").string() + ": " + c.refusal);
  const struct stat after = Lstat(File("OUT"));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(Names(dir_.path()), names);
  if (S_ISREG(before.st_mode)) {
    EXPECT_EQ(test::HostFileText(File("OUT")), "old");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IconOutputTargetTest,
    ::testing::Values(
        TargetCase{"Fifo", [](const fs::path& dir) { MakeNode(dir / "OUT", S_IFIFO | 0666); }, "not a regular file"},
        // The null device's numbers: as root, replacing it would break the system.
        TargetCase{"CharacterDevice", [](const fs::path& dir) { MakeNode(dir / "OUT", S_IFCHR | 0666, makedev(1, 3)); },
                   "not a regular file"},
        TargetCase{"Directory", [](const fs::path& dir) { fs::create_directory(dir / "OUT"); }, "not a regular file"},
        TargetCase{"LinkToAFifo",
                   [](const fs::path& dir) {
                     MakeNode(dir / "PIPE", S_IFIFO | 0666);
                     fs::create_symlink("PIPE", dir / "OUT");
                   },
                   "not a regular file"},
        TargetCase{"DanglingLink", [](const fs::path& dir) { fs::create_symlink("MISSING", dir / "OUT"); },
                   "a symbolic link to nothing"},
        TargetCase{"ReadOnlyFile",
                   [](const fs::path& dir) {
                     WriteText(dir / "OUT", "old");
                     fs::permissions(dir / "OUT", fs::perms(0444));
                   },
                   "the file is read-only"},
        TargetCase{"LinkToAReadOnlyFile",
                   [](const fs::path& dir) {
                     WriteText(dir / "REAL", "old");
                     fs::permissions(dir / "REAL", fs::perms(0555));
                     fs::create_symlink("REAL", dir / "OUT");
                   },
                   "the file is read-only"}),
    test::CaseName());

TEST_F(IconOutputTest, AReplacedFileKeepsItsPermissionsAndOwner) {
  WriteText(File("OUT"), "old");
  fs::permissions(File("OUT"), fs::perms(0640));
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(File("OUT").c_str(), 4321, 4322), 0);
  }
  ASSERT_TRUE(Convert(File("OUT"))) << error_;
  EXPECT_TRUE(test::HostFileText(File("OUT")).starts_with("# ICON: 32 x 32 icon"));
  const struct stat after = Lstat(File("OUT"));
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 4322u);
  }
  EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"OUT"}));
}

TEST_F(IconOutputTest, ALinkIsWrittenThroughAndKept) {
  fs::create_directory(File("real"));
  WriteText(File("real/icon.txt"), "old");
  fs::permissions(File("real/icon.txt"), fs::perms(0600));
  fs::create_symlink("real/icon.txt", File("LINK"));
  fs::create_symlink("LINK", File("OUT"));
  ASSERT_TRUE(Convert(File("OUT"))) << error_;
  EXPECT_EQ(fs::read_symlink(File("OUT")), "LINK");
  EXPECT_EQ(fs::read_symlink(File("LINK")), "real/icon.txt");
  EXPECT_TRUE(test::HostFileText(File("real/icon.txt")).starts_with("# ICON: 32 x 32 icon"));
  EXPECT_EQ(Lstat(File("real/icon.txt")).st_mode & 07777, 0600u);
  EXPECT_EQ(Names(File("real")), (std::set<std::string>{"icon.txt"}));
}

// As the help says: the name gets a new file, other links keep the old one.
TEST_F(IconOutputTest, AHardLinkedNameGetsTheNewContentAlone) {
  WriteText(File("OUT"), "old");
  fs::create_hard_link(File("OUT"), File("OTHER"));
  ASSERT_TRUE(Convert(File("OUT"))) << error_;
  EXPECT_TRUE(test::HostFileText(File("OUT")).starts_with("# ICON: 32 x 32 icon"));
  EXPECT_EQ(test::HostFileText(File("OTHER")), "old");
  EXPECT_EQ(fs::hard_link_count(File("OTHER")), 1u);
}

// Any name the file system takes, however long, leaves room for the
// temporary file beside it.
TEST_F(IconOutputTest, TheLongestValidNameIsWritten) {
  const std::string name = std::string(251, 'n') + ".txt";
  ASSERT_TRUE(Convert(File(name))) << error_;
  EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{name}));
}

// A failed write names the file the user asked for, keeps its old content
// and leaves nothing beside it.
TEST_F(IconOutputTest, AFailedWriteNamesTheOutputAndKeepsTheOldFile) {
  WriteText(File("OUT"), "old");
  for (const HostFault fault : {HostFault::kWrite, HostFault::kClose, HostFault::kRename}) {
    InjectHostFault(fault, ENOSPC);
    EXPECT_FALSE(Convert(File("OUT")));
    EXPECT_EQ(error_, "cannot write " + File("OUT").string() + ": " + std::generic_category().message(ENOSPC));
    EXPECT_EQ(test::HostFileText(File("OUT")), "old");
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"OUT"}));
  }
  ClearHostFaults();
}

}  // namespace
}  // namespace tarvo
