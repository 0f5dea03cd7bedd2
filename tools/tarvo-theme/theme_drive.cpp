#include "tarvo-theme/theme_drive.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "tarvo-theme/theme_io.h"
#include "tarvo/core/text_utils.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {

namespace {

// The drive over root, the programs' own view of it.
DosDrive DriveOver(const std::filesystem::path& root) { return DosDrive(root, root, root / "TARVO-THEME"); }

std::string Joined(std::string_view dir, std::string_view name) {
  return dir.empty() ? std::string(name) : std::string(dir) + "\\" + std::string(name);
}

std::optional<SystemConfig> ReadSystemConfig(DosDrive& drive) {
  const std::optional<std::filesystem::path> file = drive.HostPath("CONFIG\\SYSTEM.BIN");
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadWholeFile(*file, kConfigFileBytes, bytes, error) || bytes.size() != kConfigFileBytes) return std::nullopt;
  return DecodeConfigFile(std::span<const std::uint8_t, kConfigFileBytes>(bytes.data(), kConfigFileBytes));
}

}  // namespace

bool ListThemes(const std::filesystem::path& root, std::string_view dosDir, std::string_view activeName,
                std::ostream& out, std::string& problems) {
  std::error_code missing;
  DosDrive drive = DriveOver(root);
  DirectorySearch search;
  drive.FindFirst(Joined(dosDir, "*.BIN"), 0, search);
  if (!std::filesystem::is_directory(root, missing) || drive.SearchError() == kDosPathNotFound) {
    problems = (dosDir.empty() ? root : root / dosDir).string() + ": no such directory\n";
    return false;
  }
  std::map<std::string, std::string> lines;  // sorted by name
  for (; drive.SearchError() == 0; drive.FindNext(search)) {
    const std::string name = search.name.substr(0, search.name.find('.'));
    const std::optional<std::filesystem::path> file = drive.HostPath(Joined(dosDir, search.name));
    std::string error;
    const std::optional<ThemeFile> theme = file ? ReadThemeFile(*file, error) : std::nullopt;
    if (!theme) {
      problems += (file ? error : search.name + ": cannot be read") + "\n";
      continue;
    }
    std::string line = (UpperCase(name) == UpperCase(activeName) ? "* " : "  ") + name;
    line.resize(12, ' ');
    lines[name] = line + QuotedText(theme->name) + " by " + QuotedText(theme->author);
  }
  for (const auto& [name, line] : lines) out << line << "\n";
  return true;
}

std::string ActiveThemeName(const std::filesystem::path& root) {
  DosDrive drive = DriveOver(root);
  const std::optional<SystemConfig> current = ReadSystemConfig(drive);
  return current ? current->themeName : "";
}

bool ActivateTheme(const std::filesystem::path& root, std::string_view name, std::string& error) {
  if (name.find('.') != std::string_view::npos || !IsValidFileName(name)) {
    error = "'" + std::string(name) + "' is no theme name: give the file's name without .BIN, at most 8 letters";
    return false;
  }
  DosDrive drive = DriveOver(root);
  const std::string upper = UpperCase(name);
  const std::string themePath = "THEMES\\" + upper + ".BIN";
  const std::optional<std::filesystem::path> themeFile = drive.HostPath(themePath);
  ThemeBytes bytes{};
  if (!themeFile) {
    error = "there is no theme " + themePath + " in " + root.string();
    return false;
  }
  if (!ReadThemeBytes(*themeFile, bytes, error)) return false;

  std::filesystem::path config;
  if (const auto dir = drive.HostPath("CONFIG")) {
    config = drive.HostPath("CONFIG\\SYSTEM.BIN").value_or(*dir / "SYSTEM.BIN");
  } else {
    config = root / "CONFIG";
    std::error_code made;
    std::filesystem::create_directory(config, made);
    if (made) {
      error = "cannot make " + config.string() + ": " + made.message();
      return false;
    }
    config /= "SYSTEM.BIN";
  }
  SystemConfig chosen{0, upper};
  if (const std::optional<SystemConfig> old = ReadSystemConfig(drive)) chosen.soundOn = old->soundOn;
  return WriteWholeFile(config, EncodeConfigFile(chosen), error);
}

}  // namespace tarvo
