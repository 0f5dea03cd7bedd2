/*
 * Runs a window with one button per object and returns the index the user settled on. PickObject
 * fills the file's single picker, then hands control to Execute; the click and key handlers change
 * picker.selected or close the window, and that field carries the answer back. Sharing one picker
 * means two calls must not overlap.
 */
#include "editor/object_picker.h"

#include <array>
#include <memory>

#include "editor/colour_selection.h"
#include "tarvo/controls/button.h"
#include "tarvo/core/input.h"
#include "tarvo/views/open_dialog.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace tarvo::editor {

namespace {

constexpr std::uint16_t kPickerWidth = 224;
constexpr std::uint16_t kPickerHeight = 324;
constexpr std::int16_t kButtonLeft = 6;
constexpr std::int16_t kButtonTop = 6;
constexpr int kButtonPitch = 23;  // each button spans 23 rows: they touch
constexpr std::uint16_t kButtonWidth = 200;

// The open picker, for its handlers, which receive only their sender.
struct Picker {
  Window* window = nullptr;
  std::array<Button*, kObjectCount> buttons{};
  Shortcut* up = nullptr;
  std::uint8_t starting = 0;
  std::uint8_t selected = 0;
};
Picker picker;

void OnObjectButton(View& sender) {
  for (std::size_t i = 0; i < picker.buttons.size(); ++i) {
    if (picker.buttons[i] != &sender) continue;
    picker.selected = static_cast<std::uint8_t>(i);
    picker.window->Close();
    return;
  }
}

void OnMove(View& sender) {
  picker.buttons[picker.selected]->ClearFlag(kActive);
  // Worked out as an int so that -1 can be seen before the narrowing. With 13 objects, Up from 0
  // gives -1 and so 12, and Down from 12 gives 13 and so 0.
  int next = picker.selected + (&sender == picker.up ? -1 : 1);
  if (next < 0) next = kObjectCount - 1;
  if (next >= kObjectCount) next = 0;
  picker.selected = static_cast<std::uint8_t>(next);
  picker.buttons[picker.selected]->SetFlag(kActive);
}

void OnAccept(View& /*sender*/) { picker.window->Close(); }

void OnCancel(View& /*sender*/) {
  // OnMove may already have changed selected, so the opening index is put back for PickObject to
  // return.
  picker.selected = picker.starting;
  picker.window->Close();
}

Shortcut* AddShortcut(Window& window, const KeyString& key, const EventHandler& handler) {
  auto* shortcut = new Shortcut(key, &window);
  shortcut->onClick = handler;
  return shortcut;
}

}  // namespace

std::uint8_t PickObject(std::uint8_t current) {
  const OpenDialog open("object picker", [] { picker = {}; });
  picker.starting = current;
  picker.selected = current;

  auto window = std::make_unique<Window>(0, 0, nullptr);
  window->width = kPickerWidth;
  window->height = kPickerHeight;
  window->Center(kCentreBoth);
  window->SaveBackground();
  for (int i = 0; i < kObjectCount; ++i) {
    auto* button = new Button(kButtonLeft, static_cast<std::int16_t>(kButtonTop + kButtonPitch * i),
                              ObjectNames[static_cast<std::size_t>(i)], window.get());
    button->width = kButtonWidth;
    button->onClick = OnObjectButton;
    picker.buttons[static_cast<std::size_t>(i)] = button;
  }
  picker.buttons[picker.selected]->SetFlag(kActive);
  // Kept because OnMove knows Up by this pointer and takes any other sender as Down.
  picker.up = AddShortcut(*window, ExtendedKey(kScanUp), OnMove);
  AddShortcut(*window, ExtendedKey(kScanDown), OnMove);
  AddShortcut(*window, KeyString(kEnterKey), OnAccept);
  AddShortcut(*window, KeyString(kEscKey), OnCancel);

  picker.window = window.get();
  window->Execute();
  // Copied out before the locals are destroyed, so clearing picker after this cannot change the
  // result.
  return picker.selected;
}

}  // namespace tarvo::editor
