// The start-up loaders through a real drive: CONFIG\SYSTEM.BIN counts only
// as a writable plain file of exactly 10 bytes, its theme name is cut to 8
// characters, THEMES\<name>.BIN counts only as a plain file of exactly 68
// bytes (read-only is fine), "DEFAULT" stands in for an empty name only,
// and nothing on the drive changes.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "support/headless_run.h"
#include "tarvo/core/application.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/dos/dos_names.h"
#include "tree_snapshot.h"

namespace {

using namespace tarvo;
namespace fs = std::filesystem;

enum Layout : std::uint8_t {
  kConfigPresent = 1 << 0,
  kConfigReadOnly = 1 << 1,
  kConfigIsDirectory = 1 << 2,
  kThemePresent = 1 << 3,
  kThemeReadOnly = 1 << 4,
  kThemeIsDirectory = 1 << 5,
  kThemeInSmallLetters = 1 << 6,
  kThemesDirInSmallLetters = 1 << 7,
};

struct Entry {
  bool present;
  bool readOnly;
  bool directory;
  std::vector<std::uint8_t> bytes;

  bool UsableOfSize(std::size_t size, bool mustBeWritable) const {
    return present && !directory && (!mustBeWritable || !readOnly) && bytes.size() == size;
  }
};

void Place(const test::HeadlessRun& run, const fs::path& relative, const Entry& entry) {
  if (!entry.present) return;
  if (entry.directory) {
    fs::create_directories(run.root() / relative);
  } else {
    run.WriteFile(relative, entry.bytes);
  }
  if (entry.readOnly) fs::permissions(run.root() / relative, fs::perms::owner_write, fs::perm_options::remove);
}

std::string SmallLetters(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t layout = input.Byte();
  const auto configBytes = input.Bytes(input.Byte());
  const auto themeBytes = input.Bytes(input.Byte());
  const Entry configFile{(layout & kConfigPresent) != 0,
                         (layout & kConfigReadOnly) != 0,
                         (layout & kConfigIsDirectory) != 0,
                         {configBytes.begin(), configBytes.end()}};
  const Entry themeFile{(layout & kThemePresent) != 0,
                        (layout & kThemeReadOnly) != 0,
                        (layout & kThemeIsDirectory) != 0,
                        {themeBytes.begin(), themeBytes.end()}};

  // What start-up must make of them.
  SystemConfig expectedConfig;
  if (configFile.UsableOfSize(kConfigFileBytes, true)) {
    expectedConfig.soundOn = configFile.bytes[0];
    expectedConfig.themeName.assign(reinterpret_cast<const char*>(&configFile.bytes[2]),
                                    std::min<std::size_t>(configFile.bytes[1], kThemeNameCapacity));
  }
  const ShortString themeName = expectedConfig.themeName.empty() ? "DEFAULT" : expectedConfig.themeName;
  // A name that is no 8.3 name reaches no file; the theme then goes to
  // DEFAULT.BIN, which must not be taken for it.
  const bool reachable = IsShortName(themeName + ".BIN");
  std::string themeHostName = reachable ? themeName + ".BIN" : "DEFAULT.BIN";
  if ((layout & kThemeInSmallLetters) != 0) themeHostName = SmallLetters(themeHostName);
  const ThemeColors expectedTheme = reachable && themeFile.UsableOfSize(kThemeFileBytes, false)
                                        ? DecodeColours(themeFile.bytes.data())
                                        : kDefaultTheme;

  test::HeadlessRun run;
  const fs::path themesDir = (layout & kThemesDirInSmallLetters) != 0 ? "themes" : "THEMES";
  for (const fs::path& dir : {fs::path("CONFIG"), fs::path("ICONS"), themesDir})
    fs::create_directories(run.root() / dir);
  Place(run, fs::path("CONFIG") / "SYSTEM.BIN", configFile);
  Place(run, themesDir / themeHostName, themeFile);
  const auto before = fuzz::SnapshotTree(run.root());

  run.Run([&] {
    const Application application;
    FUZZ_CHECK(config.soundOn == expectedConfig.soundOn);
    FUZZ_CHECK(config.themeName == expectedConfig.themeName);
    FUZZ_CHECK(activeTheme == expectedTheme);
  });
  FUZZ_CHECK(fuzz::SnapshotTree(run.root()) == before);
  return 0;
}
