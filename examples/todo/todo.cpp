#include "todo.h"

#include <cstdint>
#include <memory>
#include <span>

#include "tarvo/controls/button.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/list_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/file_contents.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/dialogs/file_open_dialog.h"
#include "tarvo/dialogs/message_box.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace {

constexpr std::string_view kDefaultFile = "TODO.TXT";
// A list file is a few kilobytes; anything much larger is no list of ours.
constexpr std::int32_t kMaxFileBytes = 64 * 1024;

// [state]
// Handlers get only the sender: the program's state lives here, for the
// life of the program.
struct TodoState {
  // The window owns these controls; the pointers only borrow them and are good for as long as it
  // lives.
  tarvo::ListBox* list = nullptr;
  tarvo::TextBox* entry = nullptr;
  tarvo::Label* status = nullptr;
  tarvo::ShortString file;  // the list's file, a full DOS path
  bool modified = false;
};
TodoState todo;
// [state]

void ShowStatus(std::string_view text) {
  todo.status->SetCaption(text);
  todo.status->parent->SetFlag(tarvo::kDirty);
}

std::vector<std::string> ListedItems() {
  std::vector<std::string> items;
  // The list box counts its items from 1, the vector from 0.
  for (int n = 1; n <= todo.list->ItemCount(); ++n) items.push_back(todo.list->GetItem(n));
  return items;
}

void ShowItems(const std::vector<std::string>& items) {
  todo.list->ClearItems();
  for (const std::string& item : items) todo.list->AddItem(item);
  todo.list->MoveSelection(tarvo::kSelectFirst);
  todo.list->SetFlag(tarvo::kDirty);  // adding items marks nothing
}

// The whole file through the drive, or false when it cannot be read.
bool ReadListFile(std::string_view path, std::string& text) {
  tarvo::DosFile file(tarvo::Dos());
  // A failed open becomes size -1, so the one range check below refuses it along with files over
  // 65536 bytes. An empty file passes and gives an empty list.
  const std::int32_t size = file.Open(path, tarvo::OpenMode::kReadOnly) ? file.Size() : -1;
  bool read = size >= 0 && size <= kMaxFileBytes;
  if (read) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    read = file.Read(bytes) == bytes.size();
    text.assign(bytes.begin(), bytes.end());
  }
  // A file only read from has nothing to lose in its close.
  if (file.IsOpen()) static_cast<void>(file.Close());
  tarvo::Dos().TakePendingError();
  return read;
}

void Load(std::string_view path) {
  std::string text;
  // Nothing is touched until the read has succeeded: after a failure the old items, file name and
  // modified flag all stand.
  if (!ReadListFile(path, text)) {
    tarvo::ShowMessage("The list could not be read.", tarvo::kErrorMessage);
    return;
  }
  ShowItems(TodoItems(text));
  todo.file = tarvo::ShortString(path);
  todo.modified = false;
  ShowStatus("Opened " + todo.file);
}

bool Save() {
  const std::string text = TodoFileText(ListedItems());
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (!tarvo::CreateFileWith(todo.file, bytes)) {
    tarvo::ShowMessage("The list could not be saved.", tarvo::kErrorMessage);
    return false;
  }
  todo.modified = false;
  ShowStatus("Saved " + todo.file);
  return true;
}

// [unsaved]
// True when the list may be dropped: nothing unsaved, the user chose to
// discard it, or it was saved.
bool CheckUnsavedChanges() {
  if (!todo.modified) return true;
  // The answer 0 is Discard; any other saves. A failed save returns false, so the caller stops and
  // the list stays.
  const std::uint8_t save =
      tarvo::AskQuestion("The list has unsaved changes. Do you\rwant to save them?", "\x7FSave",
                         tarvo::ExtendedKey(tarvo::kScanAltS), "D\x7Fiscard", tarvo::ExtendedKey(tarvo::kScanAltI));
  return save == 0 || Save();
}
// [unsaved]

void OnAdd(tarvo::View&) {
  if (todo.entry->text.empty()) return;
  todo.list->AddItem(tarvo::Clip(todo.entry->text, kTodoItemLength));
  todo.list->MoveSelection(tarvo::kSelectLast);
  todo.list->SetFlag(tarvo::kDirty);
  todo.entry->SetText("");
  todo.modified = true;
}

void OnRemove(tarvo::View&) {
  // An empty list has no item to erase, and the index below would fall outside the vector.
  if (todo.list->ItemCount() == 0) return;
  std::vector<std::string> items = ListedItems();
  items.erase(items.begin() + (todo.list->selected - 1));
  // Copied first because ShowItems puts the selection back on item 1. Removing item 3 of 5 erases
  // index 2, then two steps down select the new item 3, formerly the fourth.
  const std::int16_t selected = todo.list->selected;
  ShowItems(items);
  for (int n = 1; n < selected; ++n) todo.list->MoveSelection(tarvo::kSelectNext);
  todo.modified = true;
}

void OnOpen(tarvo::View&) {
  // Discard clears nothing by itself: if the file dialog then returns an empty path, the items
  // remain and still count as modified.
  if (!CheckUnsavedChanges()) return;
  const tarvo::ShortString path = tarvo::ShowFileOpenDialog("*.TXT", tarvo::ProgramDir());
  if (!path.empty()) Load(path);
}

tarvo::Button* AddButton(tarvo::Window& window, std::int16_t y, std::string_view caption, std::uint8_t scanCode) {
  auto* button = new tarvo::Button(408, y, caption, &window);
  button->AddKey(tarvo::ExtendedKey(scanCode));
  return button;
}

}  // namespace

std::string TodoFileText(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

std::vector<std::string> TodoItems(std::string_view fileText) {
  std::vector<std::string> items;
  while (!fileText.empty()) {
    const std::size_t end = fileText.find('\n');
    std::string_view line = fileText.substr(0, end);
    // The last line may lack a line feed. Then end is npos, and end + 1 would wrap to 0 and read
    // the same text forever, so the rest is emptied instead.
    fileText = end == std::string_view::npos ? std::string_view{} : fileText.substr(end + 1);
    // Done before the test for emptiness, so that a blank line ended by CR LF is dropped too.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty() && items.size() < static_cast<std::size_t>(tarvo::kMaxListItems)) {
      items.emplace_back(line.substr(0, kTodoItemLength));
    }
  }
  return items;
}

void TodoMain() {
  tarvo::Application app;
  app.name = "To-do list";

  auto window = std::make_unique<tarvo::Window>(0, 0, nullptr);
  window->Resize(520, 276);
  window->Center(tarvo::kCentreBoth);
  todo = {};
  todo.list = new tarvo::ListBox(8, 8, window.get());
  todo.list->width = 390;
  todo.list->SetFlag(tarvo::kActive);  // the highlight shows from the start
  // The keyboard reaches the list through shortcuts: there is no focus.
  for (const tarvo::ListKey& key : tarvo::kListKeys) {
    (new tarvo::Shortcut(tarvo::ExtendedKey(key.scanCode), window.get()))->onClick = [move = key.move](tarvo::View&) {
      todo.list->MoveSelection(move);
    };
  }
  todo.entry = new tarvo::TextBox(8, 224, "\x7FNew item", window.get());
  todo.entry->width = 390;
  todo.entry->maxLength = kTodoItemLength;
  todo.entry->AddKey(tarvo::ExtendedKey(tarvo::kScanAltN));
  todo.status = new tarvo::Label(8, 252, "", window.get());
  todo.status->width = 500;

  // The caption is split because A and d are hexadecimal digits: written in one piece, the escape
  // would swallow the whole word.
  AddButton(*window, 8,
            "\x7F"
            "Add",
            tarvo::kScanAltA)
      ->onClick = OnAdd;
  AddButton(*window, 36, "\x7FRemove", tarvo::kScanAltR)->onClick = OnRemove;
  AddButton(*window, 80, "\x7FOpen...", tarvo::kScanAltO)->onClick = OnOpen;
  AddButton(*window, 108, "\x7FSave", tarvo::kScanAltS)->onClick = [](tarvo::View&) { Save(); };
  auto* exit = AddButton(*window, 196, "E\x7Fxit", tarvo::kScanAltX);
  exit->AddKey(tarvo::kEscKey);
  exit->onClick = [&app](tarvo::View&) {
    if (CheckUnsavedChanges()) app.Quit();
  };

  // The list of last time, if there is one.
  todo.file = tarvo::ProgramDir() + tarvo::ShortString(kDefaultFile);
  if (tarvo::FileExists(todo.file)) Load(todo.file);

  app.AddWindow(std::move(window));
  app.Run();
}
