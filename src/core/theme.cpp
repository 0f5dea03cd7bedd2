#include "core/theme.h"

#include <algorithm>
#include <span>

#include "core/application.h"
#include "core/file_contents.h"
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

namespace {

constexpr std::size_t kNameOffset = kThemeColourBytes;
constexpr std::size_t kAuthorOffset = kNameOffset + 1 + kThemeTextCapacity;

void EncodeText(std::string_view text, std::span<std::uint8_t, 1 + kThemeTextCapacity> field) {
  const ShortString clipped = Clip(text, kThemeTextCapacity);
  field[0] = static_cast<std::uint8_t>(clipped.size());
  std::copy(clipped.begin(), clipped.end(), field.begin() + 1);
}

ShortString DecodeText(std::span<const std::uint8_t, 1 + kThemeTextCapacity> field) {
  const std::size_t length = std::min<std::size_t>(field[0], kThemeTextCapacity);
  return ShortString(reinterpret_cast<const char*>(field.data() + 1), length);
}

}  // namespace

std::array<std::uint8_t, kThemeFileBytes> EncodeThemeFile(const ThemeFile& theme) {
  std::array<std::uint8_t, kThemeFileBytes> bytes{};
  const auto colours = EncodeColours(theme.colours);
  std::copy(colours.begin(), colours.end(), bytes.begin());
  const std::span<std::uint8_t, kThemeFileBytes> all(bytes);
  EncodeText(theme.name, all.subspan<kNameOffset, 1 + kThemeTextCapacity>());
  EncodeText(theme.author, all.subspan<kAuthorOffset, 1 + kThemeTextCapacity>());
  return bytes;
}

ThemeFile DecodeThemeFile(std::span<const std::uint8_t, kThemeFileBytes> bytes) {
  return {DecodeColours(bytes.data()), DecodeText(bytes.subspan<kNameOffset, 1 + kThemeTextCapacity>()),
          DecodeText(bytes.subspan<kAuthorOffset, 1 + kThemeTextCapacity>())};
}

bool FileExists(std::string_view path) {
  DirectorySearch rec;
  Dos().FindFirst(path, kAttrArchive, rec);
  return Dos().SearchError() == kDosOk;
}

void LoadConfig() {
  config = SystemConfig{};
  std::array<std::uint8_t, kConfigFileBytes> record{};
  // Opened for writing too: a configuration marked read-only is not used.
  if (!ReadFileOfSize(ProgramDir() + "CONFIG\\SYSTEM.BIN", OpenMode::kReadWrite, kConfigFileBytes, record)) return;
  config.soundOn = record[0];
  // The record has room for 8 characters; a longer length byte is cut.
  const std::size_t length = std::min<std::size_t>(record[1], kThemeNameCapacity);
  config.themeName.assign(reinterpret_cast<const char*>(&record[2]), length);
}

void LoadTheme(std::string_view name) {
  activeTheme = kDefaultTheme;
  const ShortString themeName = name.empty() ? ShortString("DEFAULT") : Clip(name, kThemeNameCapacity);
  std::array<std::uint8_t, kThemeColourBytes> colours{};
  // Only the colour block; the names after it are the editor's.
  const ShortString path = ProgramDir() + "THEMES\\" + themeName + ".BIN";
  if (!ReadFileOfSize(path, OpenMode::kReadOnly, kThemeFileBytes, colours)) return;
  activeTheme = DecodeColours(colours.data());
}

}  // namespace tarvo
