#include "tarvo/dialogs/file_open_dialog.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "tarvo/controls/button.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/list_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/text_utils.h"
#include "tarvo/core/theme.h"
#include "tarvo/dialogs/message_box.h"
#include "tarvo/platform/dos/dos_drive.h"
#include "tarvo/platform/dos/dos_path.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/open_dialog.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kWindowWidth = 468;
constexpr std::uint16_t kWindowHeight = 270;
constexpr std::uint16_t kBoxWidth = 150;
constexpr std::uint8_t kPatternLength = 12;
constexpr std::uint16_t kArrowWidth = 14;
constexpr std::uint16_t kArrowHeight = 91;
constexpr std::size_t kNameLength = 12;  // the longest 8.3 name
constexpr int kMaxDriveResets = 2;

constexpr std::string_view kAllFiles = "*.*";
constexpr std::string_view kParentDir = "..";
constexpr std::string_view kReadErrorText = "%s while trying to read\r%s";
constexpr std::string_view kDriveNotReadyText = "Drive %s: not ready. Make sure there is a\rdisk in the drive.";

// One dialog at a time: handlers get only the sender, so the dialog's
// state and its controls live here while it runs.
struct DialogState {
  ShortString currentDir;
  ShortString filePattern;
  ShortString chosenPath;
  Window* window = nullptr;
  TextBox* patternBox = nullptr;
  TextBox* driveBox = nullptr;
  ListBox* fileList = nullptr;
  ListBox* dirList = nullptr;
  ImageView* preview = nullptr;
  ListBox* activeList = nullptr;
  // While the first paint runs, only the window's frame is on the screen.
  bool firstPaint = false;
};

DialogState state;
// The current drive's letter, kept from one use of the dialog to the next.
ShortString driveLetter;
// How deep the drive box's resets are nested at the moment.
int driveResets = 0;

ShortString WithBackslash(std::string_view dir) {
  ShortString result(dir);
  if (result.empty() || result.back() != '\\') result += '\\';
  return result;
}

void ShowReadError(int code, std::string_view path) {
  // A failure while the dialog first paints (its start directory missing)
  // is reported over the whole dialog, its children painted first.
  if (state.firstPaint) {
    state.firstPaint = false;
    state.window->DrawChildren();
  }
  const ShortString text =
      ReplaceFirst(ReplaceFirst(kReadErrorText, "%s", DosErrorText(static_cast<std::int16_t>(code))), "%s", path);
  ShowMessage(text, kErrorMessage);
}

// The entries a search of pattern finds, handed to keep one at a time;
// a failure other than "no more entries" is reported with the searched
// directory.
template <typename Keep>
void SearchDirectory(const ShortString& dir, std::string_view pattern, std::uint8_t attr, Keep keep) {
  DosDrive& dos = Dos();
  DirectorySearch rec;
  dos.FindFirst(dir + ShortString(pattern), attr, rec);
  const int error = dos.SearchError();
  if (error > 0 && error != kDosNoMoreFiles) {
    ShowReadError(error, dir);
    return;
  }
  while (dos.SearchError() == kDosOk) {
    keep(rec);
    dos.FindNext(rec);
  }
}

void FillFileList(std::string_view dir, std::string_view pattern) {
  ListBox& list = *state.fileList;
  list.ClearItems();
  SearchDirectory(WithBackslash(dir), pattern, kAttrArchive, [&list](const DirectorySearch& rec) {
    if ((rec.attr & kAttrDirectory) == 0 && rec.name != "CON") list.AddItem(rec.name);
  });
  list.SetFlag(kDirty);
}

void FillDirList(std::string_view dir) {
  ListBox& list = *state.dirList;
  list.ClearItems();
  // A drive's root, "C:\", has no parent to go up to.
  if (dir.size() > 3) list.AddItem(kParentDir);
  SearchDirectory(WithBackslash(dir), kAllFiles, kAttrDirectory, [&list](const DirectorySearch& rec) {
    if ((rec.attr & kAttrDirectory) != 0 && rec.name != "." && rec.name != "..") list.AddItem(rec.name);
  });
  list.SetFlag(kDirty);
}

// Icons are previewed only in the program's own ICONS directory, where
// the image view finds them.
void UpdatePreview() {
  const ShortString name = state.fileList->SelectedText();
  if (state.currentDir == ProgramDir() + "ICONS" && !name.empty()) {
    const PathParts parts = SplitPath(name);
    if (!parts.name.empty() && parts.ext == ".BIN") {
      state.preview->SetIcon(parts.name);
      return;
    }
  }
  state.preview->SetIcon("");
}

void ShowDirectory(std::string_view dir) {
  state.currentDir = dir;
  FillFileList(state.currentDir, state.filePattern);
  FillDirList(state.currentDir);
}

void ChangeDir(std::string_view path) {
  DosDrive& dos = Dos();
  dos.ChangeDirectory(path);
  if (const int error = dos.TakePendingError()) {
    ShowReadError(error, state.currentDir);
  } else {
    ShowDirectory(dos.CurrentDirectory(0));
    driveLetter = state.currentDir.substr(0, 1);
    // Assigned directly: the box's onChange would switch drives again.
    state.driveBox->text = driveLetter;
    state.driveBox->SetFlag(kDirty);
  }
  UpdatePreview();
}

bool ChangeDrive(std::string_view typed) {
  const ShortString letter = UpperCase(typed.substr(0, 1));
  if (letter.empty() || letter[0] < 'A' || letter[0] > 'Z') return false;
  DosDrive& dos = Dos();
  if (dos.FreeSpace(letter[0] - 'A' + 1) == -1) {
    ShowMessage(ReplaceFirst(kDriveNotReadyText, "%s", letter), kErrorMessage);
    return false;
  }
  const ShortString root = letter + ":\\";
  dos.ChangeDirectory(root);
  if (const int error = dos.TakePendingError()) {
    dos.ChangeDirectory(state.currentDir);
    dos.TakePendingError();  // nowhere better to go: the lists stay as they are
    ShowReadError(error, root);
    return false;
  }
  ShowDirectory(dos.CurrentDirectory(0));
  driveLetter = letter;
  UpdatePreview();
  return true;
}

// Resetting the box enters the previous drive through this handler again;
// the nesting is bounded in case that drive fails too.
void OnDriveChanged(View& sender) {
  auto& box = static_cast<TextBox&>(sender);
  if (ChangeDrive(box.text) || driveResets >= kMaxDriveResets) return;
  ++driveResets;
  box.SetText(driveLetter);
  --driveResets;
}

void OnPatternChanged(View& sender) {
  const ShortString& text = static_cast<TextBox&>(sender).text;
  state.filePattern = text.empty() ? ShortString(kAllFiles) : text;
  FillFileList(state.currentDir, state.filePattern);
  UpdatePreview();
}

void SetActiveList(ListBox& list) {
  ListBox& other = &list == state.fileList ? *state.dirList : *state.fileList;
  list.ShowSelection(true);
  other.ShowSelection(false);
  state.activeList = &list;
}

void OnListClicked(View& sender) {
  if (&sender != state.activeList) SetActiveList(static_cast<ListBox&>(sender));
}

// A double click on a list acts on that list; Select acts on the active one.
void OnChoose(View& sender) {
  ListBox* list = state.activeList;
  if (&sender == state.fileList || &sender == state.dirList) list = static_cast<ListBox*>(&sender);
  const ShortString name = Clip(list->SelectedText(), kNameLength);
  if (name.empty()) return;
  if (list == state.dirList) {
    ChangeDir(name);
  } else {
    // From the directory the file list was searched in: the pattern may
    // name one below the current directory ("SUB\*.BIN").
    state.chosenPath = WithBackslash(state.currentDir) + ShortString(SplitLeaf(state.filePattern).dir) + name;
    state.window->Close();
  }
}

void OnCancel(View&) { state.window->Close(); }

void Scroll(ListBox& list, SelectionMove how) {
  SetActiveList(list);
  state.activeList->MoveSelection(how);
}

void OnSwitchList(View&) { SetActiveList(state.activeList == state.fileList ? *state.dirList : *state.fileList); }

void OnFirstPaint(View&) {
  state.activeList->ShowSelection(true);
  state.firstPaint = true;
  ChangeDir(state.currentDir);
  state.firstPaint = false;
}

TextBox* AddTextBox(std::int16_t x, std::string_view caption, std::string_view text, std::uint8_t maxLength,
                    std::uint8_t altScan, EventHandler onChange) {
  auto* box = new TextBox(x, 22, caption, state.window);
  box->width = kBoxWidth;
  box->text = text;
  box->maxLength = maxLength;
  box->AddKey(ExtendedKey(altScan));
  box->onChange = std::move(onChange);
  return box;
}

ListBox* AddList(std::int16_t x, std::uint8_t altScan) {
  auto* list = new ListBox(x, 65, state.window);
  list->AddKey(ExtendedKey(altScan));
  list->onClick = OnListClicked;
  list->onDoubleClick = OnChoose;
  return list;
}

Button* AddButton(std::int16_t x, std::int16_t y, std::string_view caption, std::uint8_t altScan,
                  std::string_view plainKey, EventHandler onClick) {
  auto* button = new Button(x, y, caption, state.window);
  button->AddKey(ExtendedKey(altScan));
  button->AddKey(plainKey);
  button->onClick = std::move(onClick);
  return button;
}

void AddArrow(std::int16_t x, std::int16_t y, char arrow, ListBox* list, SelectionMove how) {
  auto* button = new Button(x, y, std::string(1, arrow), state.window);
  button->Resize(kArrowWidth, kArrowHeight);
  button->onClick = [list, how](View&) { Scroll(*list, how); };
}

void AddNavigationKeys() {
  for (const ListKey& key : kListKeys) {
    auto* shortcut = new Shortcut(ExtendedKey(key.scanCode), state.window);
    shortcut->onClick = [move = key.move](View&) { state.activeList->MoveSelection(move); };
  }
  auto* tab = new Shortcut(KeyString(kTabKey), state.window);
  tab->AddKey(ExtendedKey(kScanShiftTab));
  tab->onClick = OnSwitchList;
}

// The children in the order they are offered keys and clicks: both text
// boxes first, so a key that ends their editing reaches everything else.
std::unique_ptr<Window> BuildWindow() {
  auto window = std::make_unique<Window>(0, 0, nullptr);
  window->Resize(kWindowWidth, kWindowHeight);
  state.window = window.get();
  state.patternBox = AddTextBox(9, "\x7FPattern", state.filePattern, kPatternLength, kScanAltP, OnPatternChanged);
  state.driveBox = AddTextBox(181, "D\x7Frive", driveLetter, 1, kScanAltR, OnDriveChanged);
  // clang-format off
  new Label(10, 51, "\x7F" "Files", window.get());
  new Label(181, 51, "\x7F" "Directories", window.get());
  state.fileList = AddList(10, kScanAltF);
  state.fileList->onChange = [](View&) { UpdatePreview(); };
  state.dirList = AddList(181, kScanAltD);
  AddButton(356, 22, "\x7FSelect", kScanAltS, kEnterKey, OnChoose);
  AddButton(357, 52, "\x7F" "Cancel", kScanAltC, kEscKey, OnCancel);
  // clang-format on
  AddArrow(162, 65, kArrowUpChar, state.fileList, kSelectPageUp);
  AddArrow(162, 159, kArrowDownChar, state.fileList, kSelectPageDown);
  AddArrow(333, 65, kArrowUpChar, state.dirList, kSelectPageUp);
  AddArrow(333, 159, kArrowDownChar, state.dirList, kSelectPageDown);
  state.preview = new ImageView(383, 98, "", window.get());
  state.preview->frameStyle = kFrameRaised;
  state.preview->backColor = activeTheme.Byte(kWindowColour);
  AddNavigationKeys();
  state.activeList = state.fileList;
  window->onPaint = OnFirstPaint;
  window->Center(kCentreBoth);
  window->SaveBackground();
  return window;
}

}  // namespace

ShortString ShowFileOpenDialog(std::string_view pattern, std::string_view directory) {
  const ShortString savedDir = Dos().CurrentDirectory(0);
  const OpenDialog open("file open dialog", [savedDir] {
    state = DialogState{};
    Dos().ChangeDirectory(savedDir);
    Dos().TakePendingError();  // the old directory may be gone; nothing to do then
  });
  state.filePattern = pattern;
  state.currentDir = directory.empty() ? savedDir : ShortString(directory);

  std::unique_ptr<Window> window = BuildWindow();
  window->Execute();
  window.reset();
  return state.chosenPath;
}

}  // namespace tarvo
