#include "editor/theme_documents.h"

#include <array>

#include "editor/colour_selection.h"
#include "editor/editor_state.h"
#include "editor/theme_preview.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/core/input.h"
#include "tarvo/core/text_utils.h"
#include "tarvo/core/theme.h"
#include "tarvo/dialogs/file_open_dialog.h"
#include "tarvo/dialogs/input_box.h"
#include "tarvo/dialogs/message_box.h"

namespace tarvo::editor {

namespace {

constexpr std::string_view kUnsavedChanges =
    "This theme contains unsaved changes. Do you\rwant to save before you continue?";
constexpr std::string_view kNotAThemeFile =
    "The selected file is not a valid theme file. Please\rselect a .BIN file from the THEMES directory.";
constexpr std::string_view kCannotOpen =
    "The selected theme file could not be opened.\rPlease check the file and try again.";
constexpr std::string_view kNamePrompt =
    "Type a name for the theme file below to save it. Type just the name,\r"
    "without path or extension (8 letters max, for example: MYTHEME).";
constexpr std::string_view kInvalidName =
    "The filename you specified was too long or invalid.\rDo not type a path or extension, only a filename\r"
    "with a maximum length of 8 characters.";
constexpr std::string_view kAlreadyExists = "The specified file already exists. Do you want\rto overwrite it?";
constexpr std::string_view kCannotSave =
    "The theme file could not be saved. Verify free disk\rspace and that the directory isn't write-protected.";

constexpr std::string_view kThemeExtension = ".BIN";
constexpr std::string_view kNewThemeName = "New Theme";

// The parts of a DOS path, each cut to the room DOS keeps for it.
constexpr std::size_t kDirCapacity = 67;
constexpr std::size_t kNameCapacity = 8;
constexpr std::size_t kExtCapacity = 4;

// The only place themes are opened from and saved to.
ShortString ThemesDir() { return ProgramDir() + "THEMES\\"; }

// Shows a theme that was just read or created: the object is Desktop again
// and the marker follows its colour.
void ShowFromTheStart() {
  state.objectIndex = 0;
  views.objectButton->SetCaption(ObjectNames[0]);
  SelectColour(SignedColour(state.workingColours[kDesktopColour]), false);
}

// Reads the file Open was given and shows it, or says why not.
void ReadTheme(const ShortString& path) {
  const PathParts parts = SplitPath(path);
  if (Clip(parts.dir, kDirCapacity) != ThemesDir() || Clip(parts.ext, kExtCapacity) != kThemeExtension) {
    ShowMessage(kNotAThemeFile, kErrorMessage);
    return;
  }
  // Read whole before anything changes, so a failure leaves the theme as
  // it was.
  std::array<std::uint8_t, kThemeFileBytes> bytes{};
  const ShortString file = ThemesDir() + Clip(parts.name, kNameCapacity) + ShortString(kThemeExtension);
  if (!ReadFileOfSize(file, OpenMode::kReadOnly, kThemeFileBytes, bytes)) {
    ShowMessage(kCannotOpen, kErrorMessage);
    return;
  }
  const ThemeFile theme = DecodeThemeFile(bytes);

  state.workingColours = theme.colours;
  views.nameBox->SetText(TrimRight(theme.name));
  views.authorBox->SetText(TrimRight(theme.author));
  ShowFromTheStart();
  state.fileName = path;
  views.preview->SetTheme(&state.workingColours, theme.name, theme.author);
  state.modified = false;
}

}  // namespace

ShortString TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return Clip(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

bool CheckUnsavedChanges() {
  if (!state.modified) return true;
  const std::uint8_t answer =
      AskQuestion(kUnsavedChanges, "\x7FSave", ExtendedKey(kScanAltS), "D\x7Fiscard", ExtendedKey(kScanAltI));
  // Discard drops nothing itself: the caller replaces or abandons the theme.
  return answer == 0 || SaveTheme(false);
}

void NewTheme(View& /*sender*/) {
  if (!CheckUnsavedChanges()) return;
  state.workingColours = activeTheme;
  state.fileName.clear();
  // Each SetText marks the theme modified; that is undone at the end.
  views.nameBox->SetText(kNewThemeName);
  views.authorBox->SetText("");
  ShowFromTheStart();
  views.preview->SetTheme(&activeTheme, "", "");
  state.modified = false;
}

void OpenTheme(View& /*sender*/) {
  if (!CheckUnsavedChanges()) return;
  const ShortString path = ShowFileOpenDialog("*.BIN", "THEMES");
  if (!path.empty()) ReadTheme(path);
}

void ShowTheme(std::string_view path) {
  if (CheckUnsavedChanges()) ReadTheme(Clip(path));
}

bool SaveTheme(bool askForName) {
  ShortString target = state.fileName;
  if (target.empty() || askForName) {
    const ShortString name = UpperCase(ShowInputBox(kNamePrompt, "THEMES", ""));
    if (name.empty()) return false;
    // With the extension added, a typed extension or a ninth letter fails.
    if (!IsValidFileName(name + ShortString(kThemeExtension))) {
      ShowMessage(kInvalidName, kErrorMessage);
      return false;
    }
    target = ThemesDir() + name + ShortString(kThemeExtension);
  }
  // clang-format off
  if (FileExists(target) && target != state.fileName &&
      AskQuestion(kAlreadyExists, "Over\x7Fwrite", ExtendedKey(kScanAltW), "\x7F" "Cancel",
                  ExtendedKey(kScanAltC)) == 0) {
    // clang-format on
    return false;
  }
  const ThemeFile theme{state.workingColours, views.nameBox->text, views.authorBox->text};
  if (!CreateFileWith(target, EncodeThemeFile(theme))) {
    ShowMessage(kCannotSave, kErrorMessage);
    return false;
  }
  state.fileName = target;
  state.modified = false;
  return true;
}

}  // namespace tarvo::editor
