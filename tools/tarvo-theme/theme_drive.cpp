/*
 * Lists the theme files of a directory and switches the theme that a drive's CONFIG\SYSTEM.BIN
 * names. Each public function builds its own DosDrive over root, so nothing is kept here between
 * calls. The file helpers hand back the drive's pending DOS error or an empty optional, and the
 * public functions turn these into messages. ActivateTheme checks the name, the theme file and its
 * readability in that order before it writes, so a refused theme leaves the configuration as it
 * was.
 */
#include "tarvo-theme/theme_drive.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "tarvo-theme/readability.h"
#include "tarvo-theme/theme_io.h"
#include "tarvo/core/text_utils.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/dos_drive.h"

namespace tarvo {

namespace {

// The drive over root, the programs' own view of it.
DosDrive DriveOver(const std::filesystem::path& root) { return DosDrive(root, root, root / "TARVO-THEME"); }

// An empty dir must give the bare name: "" searches "*.BIN", while "THEMES" searches
// "THEMES\*.BIN".
std::string Joined(std::string_view dir, std::string_view name) {
  return dir.empty() ? std::string(name) : std::string(dir) + "\\" + std::string(name);
}

std::string DriveError(int code) { return DosErrorText(static_cast<std::int16_t>(code)); }

// A file of the drive read through it, as the programs read it: what the
// drive hides is not there. The DOS error, or 0 with bytes holding the
// file when it has exactly size bytes (size + 1 when longer).
int ReadDriveFile(DosDrive& drive, std::string_view dosPath, std::size_t size, std::vector<std::uint8_t>& bytes) {
  DosFile file(drive);
  if (!file.Open(dosPath, OpenMode::kReadOnly)) return drive.TakePendingError();
  // One byte more than expected is asked for, so that a longer file shows. With size 68, a 70-byte
  // file gives 69 bytes and a 50-byte file gives 50; without the extra byte the longer one would
  // pass as exact.
  bytes.assign(size + 1, 0);
  bytes.resize(file.Read(bytes));
  // The result can be dropped because the function answers with the pending error taken next.
  static_cast<void>(file.Close());
  return drive.TakePendingError();
}

// A missing, unreadable, short or long file gives the same empty result, and the callers fall
// back: ActiveThemeName to an empty name, ActivateTheme to its starting sound value.
std::optional<SystemConfig> ReadSystemConfig(DosDrive& drive) {
  std::vector<std::uint8_t> bytes;
  if (ReadDriveFile(drive, "CONFIG\\SYSTEM.BIN", kConfigFileBytes, bytes) != 0 || bytes.size() != kConfigFileBytes) {
    return std::nullopt;
  }
  // The fixed-size span needs all kConfigFileBytes bytes behind the pointer, which the size test
  // above ensures.
  return DecodeConfigFile(std::span<const std::uint8_t, kConfigFileBytes>(bytes.data(), kConfigFileBytes));
}

// The theme THEMES\<name>.BIN, or a message. A short alias is refused: it
// names its host file only while no other long name sorts before it, and
// the configuration keeps the name for good.
std::optional<ThemeFile> ReadNamedTheme(DosDrive& drive, const std::filesystem::path& root, const std::string& name,
                                        std::string& error) {
  const std::string themePath = "THEMES\\" + name + ".BIN";
  const std::optional<std::filesystem::path> host = drive.HostPath(themePath);
  if (!host) {
    error = "there is no theme " + themePath + " in " + root.string();
    return std::nullopt;
  }
  // name must arrive in upper case, as ActivateTheme passes it, because only the host's name is
  // raised here. A host file ocean.bin matches OCEAN, but oceanblue.bin reached as OCEANB~1 does
  // not.
  if (UpperCase(host->filename().string()) != name + ".BIN") {
    // The suggestion is the part before the '~', so OCEANB~1 proposes OCEANB.BIN; without a '~'
    // the whole name stays.
    error = themePath + " is a short name the drive gives " + host->filename().string() +
            ", which may name another file once more long names are there: give the file an 8.3 name (such as " +
            name.substr(0, name.find('~')) + ".BIN) and activate that";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  if (const int code = ReadDriveFile(drive, themePath, kThemeFileBytes, bytes); code != 0) {
    error = "cannot read " + themePath + " in " + root.string() + ": " + DriveError(code);
    return std::nullopt;
  }
  if (bytes.size() != kThemeFileBytes) {
    // A longer file was read only up to one byte past the limit, so its true size is unknown. The
    // count is capped and the message says "more than 68 bytes", not 69.
    error = themePath + ": the file has " + (bytes.size() > kThemeFileBytes ? "more than " : "") +
            std::to_string(std::min<std::size_t>(bytes.size(), kThemeFileBytes)) + " bytes, a theme file has " +
            std::to_string(kThemeFileBytes);
    return std::nullopt;
  }
  ThemeBytes theme{};
  std::copy(bytes.begin(), bytes.end(), theme.begin());
  return DecodeThemeFile(theme);
}

// The pairs of colours that fail the check, one line each, or nothing.
std::string FailingPairs(const ThemeFile& theme) {
  // The result is verdict and message in one: ActivateTheme takes an empty string as a pass and
  // prints anything else. Verdicts other than kFailing do not stop an activation.
  std::string lines;
  for (const PairReading& reading : ReadPairs(theme.colours)) {
    if (reading.verdict == Readability::kFailing)
      lines += "  " + RatioText(reading.ratio) + "  " + PairText(reading) + "\n";
  }
  return lines;
}

}  // namespace

bool ListThemes(const std::filesystem::path& root, std::string_view dosDir, std::string_view activeName,
                std::ostream& out, std::string& problems) {
  // Passing an error_code picks the overloads that do not throw; its value is not looked at.
  std::error_code missing;
  DosDrive drive = DriveOver(root);
  DirectorySearch search;
  drive.FindFirst(Joined(dosDir, "*.BIN"), 0, search);
  if (!std::filesystem::is_directory(root, missing)) {
    problems =
        root.string() + (std::filesystem::exists(root, missing) ? ": not a directory\n" : ": no such directory\n");
    return false;
  }
  // Only a missing path is a failure. Any other search error, such as no matching file, skips the
  // loop below, so a directory without themes lists nothing and returns true.
  if (drive.SearchError() == kDosPathNotFound) {
    problems = (root / dosDir).string() + ": no such directory\n";
    return false;
  }
  std::map<std::string, std::string> lines;  // sorted by name
  for (; drive.SearchError() == 0; drive.FindNext(search)) {
    const std::string name = search.name.substr(0, search.name.find('.'));
    const std::optional<std::filesystem::path> file = drive.HostPath(Joined(dosDir, search.name));
    std::string error;
    const std::optional<ThemeFile> theme = file ? ReadThemeFile(*file, error) : std::nullopt;
    if (!theme) {
      // error is filled only when there was a host path to read; otherwise the message is made
      // here. A bad file does not end the listing, so problems can hold text although the result
      // is true.
      problems += (file ? error : search.name + ": cannot be read") + "\n";
      continue;
    }
    std::string line = (UpperCase(name) == UpperCase(activeName) ? "* " : "  ") + name;
    // Twelve columns take the two of the mark, a DOS name of up to eight and two blanks.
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

bool ActivateTheme(const std::filesystem::path& root, std::string_view name, bool force, std::string& error) {
  // The dot has its own test because ".BIN" is added later: OCEAN.BIN would otherwise be looked up
  // as OCEAN.BIN.BIN.
  if (name.find('.') != std::string_view::npos || !IsValidFileName(name)) {
    error = "'" + std::string(name) + "' is no theme name: give the file's name without .BIN, at most 8 letters";
    return false;
  }
  DosDrive drive = DriveOver(root);
  const std::string upper = UpperCase(name);
  const std::optional<ThemeFile> theme = ReadNamedTheme(drive, root, upper, error);
  if (!theme) return false;
  // force lifts this check alone; the theme must still exist under its own name and have the right
  // size.
  if (const std::string failing = FailingPairs(*theme); !failing.empty() && !force) {
    error = "THEMES\\" + upper + ".BIN fails the check, so the programs' text would be hard to read or invisible:\n" +
            failing + "not activated; give --force to activate it all the same";
    return false;
  }
  SystemConfig chosen{0, upper};
  // The old switch has to be read before Create below starts the file anew.
  if (const std::optional<SystemConfig> old = ReadSystemConfig(drive)) chosen.soundOn = old->soundOn;
  // Everything goes through the drive, so what it hides (a link out of it,
  // a FIFO) is never written through.
  if (!drive.HostPath("CONFIG")) {
    drive.MakeDirectory("CONFIG");
    if (const int code = drive.TakePendingError(); code != 0) {
      error = "cannot make CONFIG in " + root.string() + ": " + DriveError(code);
      return false;
    }
  }
  const auto bytes = EncodeConfigFile(chosen);
  DosFile file(drive);
  // The order matters, as the first failing step skips the rest. A write of fewer bytes than given
  // and a failing Close both count as failures.
  if (!file.Create("CONFIG\\SYSTEM.BIN") || file.Write(bytes) != bytes.size() || !file.Close()) {
    error = "cannot write CONFIG\\SYSTEM.BIN in " + root.string() + ": " + DriveError(drive.TakePendingError());
    return false;
  }
  return true;
}

}  // namespace tarvo
