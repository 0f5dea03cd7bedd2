#include "core/theme.h"

#include <algorithm>

#include "core/application.h"
#include "core/platform/platform.h"

namespace tarvo {

ThemeColors activeTheme = kDefaultTheme;
SystemConfig config;

std::array<std::uint8_t, kThemeColourBytes> EncodeColours(const ThemeColors& colours) {
  std::array<std::uint8_t, kThemeColourBytes> bytes{};
  for (int word = 0; word < kThemeWordCount; ++word) {
    bytes[2 * word] = static_cast<std::uint8_t>(colours[word] & 0xFF);
    bytes[2 * word + 1] = static_cast<std::uint8_t>(colours[word] >> 8);
  }
  return bytes;
}

ThemeColors DecodeColours(const std::uint8_t* bytes) {
  ThemeColors colours;
  for (int word = 0; word < kThemeWordCount; ++word) {
    colours[word] = static_cast<std::uint16_t>(bytes[2 * word] | bytes[2 * word + 1] << 8);
  }
  return colours;
}

bool FileExists(std::string_view path) {
  SearchRec rec;
  Dos().FindFirst(path, kAttrArchive, rec);
  return Dos().SearchError() == kDosOk;
}

void LoadConfig() {
  config = SystemConfig{};
  const ShortString path = ProgramDir() + "CONFIG\\SYSTEM.BIN";
  if (!FileExists(path)) return;
  DosFile file(Dos());
  // Opened for writing too: a configuration marked read-only is not used.
  if (!file.Open(path, OpenMode::kReadWrite)) {
    Dos().TakeIoResult();
    return;
  }
  std::array<std::uint8_t, kConfigFileBytes> record{};
  if (file.Size() == kConfigFileBytes && file.Read(record) == record.size()) {
    config.soundOn = record[0];
    // The record has room for 8 characters; a longer length byte is cut.
    const std::size_t length = std::min<std::size_t>(record[1], kThemeNameCapacity);
    config.themeName.assign(reinterpret_cast<const char*>(&record[2]), length);
  }
  file.Close();
  Dos().TakeIoResult();
}

void LoadTheme(std::string_view name) {
  activeTheme = kDefaultTheme;
  const ShortString themeName = name.empty() ? ShortString("DEFAULT") : Clip(name, kThemeNameCapacity);
  const ShortString path = ProgramDir() + "THEMES\\" + themeName + ".BIN";
  if (!FileExists(path)) return;
  DosFile file(Dos());
  if (!file.Open(path, OpenMode::kReadOnly)) {
    Dos().TakeIoResult();
    return;
  }
  std::array<std::uint8_t, kThemeColourBytes> colours{};
  if (file.Size() == kThemeFileBytes && file.Read(colours) == colours.size()) {
    activeTheme = DecodeColours(colours.data());
  }
  file.Close();
  Dos().TakeIoResult();
}

}  // namespace tarvo
