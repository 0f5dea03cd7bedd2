#include "tarvo/core/theme.h"

#include "tarvo/core/file_contents.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

ThemeColors activeTheme = kDefaultTheme;
SystemConfig config;

bool FileExists(std::string_view path) {
  DirectorySearch rec;
  Dos().FindFirst(path, kAttrArchive, rec);
  return Dos().SearchError() == kDosOk;
}

void LoadConfig(std::string_view programDir) {
  config = SystemConfig{};
  std::array<std::uint8_t, kConfigFileBytes> record{};
  // Opened for writing too: a configuration marked read-only is not used.
  if (!ReadFileOfSize(ShortString(programDir) + "CONFIG\\SYSTEM.BIN", OpenMode::kReadWrite, kConfigFileBytes, record))
    return;
  config = DecodeConfigFile(record);
}

void LoadTheme(std::string_view programDir, std::string_view name) {
  activeTheme = kDefaultTheme;
  const ShortString themeName = name.empty() ? ShortString("DEFAULT") : Clip(name, kThemeNameCapacity);
  std::array<std::uint8_t, kThemeColourBytes> colours{};
  // Only the colour block; the names after it are the editor's.
  const ShortString path = ShortString(programDir) + "THEMES\\" + themeName + ".BIN";
  if (!ReadFileOfSize(path, OpenMode::kReadOnly, kThemeFileBytes, colours)) return;
  activeTheme = DecodeColours(colours.data());
}

}  // namespace tarvo
