/*
 * Asks for one line of text in a modal window sized to its prompt. ShowInputBox computes the size,
 * registers the dialog, has BuildControls fill the window and blocks in Execute until OnButton
 * closes it. The handler and the opener share the file-level pointers and the answer, so one box
 * at a time can use them.
 */
#include "tarvo/dialogs/input_box.h"

#include <algorithm>
#include <memory>

#include "tarvo/controls/button.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/input.h"
#include "tarvo/views/open_dialog.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/window.h"

namespace tarvo {

namespace {

// Room around the prompt: the icon on its left, the text box and the
// buttons below it.
constexpr int kWidthAroundPrompt = 76;
constexpr int kHeightAroundPrompt = 104;

constexpr std::int16_t kIconX = 5;
constexpr std::int16_t kIconY = 7;
constexpr std::int16_t kPromptX = 50;
constexpr std::int16_t kPromptY = 9;
constexpr std::int16_t kEntryX = 6;
// The entry and the buttons are measured up from the bottom edge, so they move down with a taller
// prompt. For a text height h the window is h + 104 high and the entry starts at h + 35, 26 pixels
// below the prompt's end at h + 9.
constexpr int kEntryFromBottom = 69;
constexpr int kEntryNarrowerBy = 24;
constexpr int kOkFromRight = 210;
constexpr int kCancelFromRight = 111;
constexpr int kButtonsFromBottom = 40;

// The open dialog, for the button handler, which receives only its sender.
Window* dialog = nullptr;
Button* okButton = nullptr;
TextBox* entry = nullptr;
ShortString answer;

// Serves both buttons: any sender but OK yields the empty text, so OK on an empty entry looks the
// same to the caller as Cancel. The text is copied here because the entry does not outlive the
// window.
void OnButton(View& sender) {
  answer = &sender == okButton ? entry->text : ShortString();
  dialog->Close();
}

void BuildControls(Window& window, int width, int height, std::string_view prompt, std::string_view iconName,
                   std::string_view initialText) {
  new ImageView(kIconX, kIconY, iconName, &window);

  okButton = new Button(static_cast<std::int16_t>(width - kOkFromRight),
                        static_cast<std::int16_t>(height - kButtonsFromBottom), "\x7FOK", &window);
  okButton->onClick = OnButton;
  okButton->AddKey(ExtendedKey(kScanAltO));
  okButton->AddKey(kEnterKey);

  // clang-format off
  auto* cancel = new Button(static_cast<std::int16_t>(width - kCancelFromRight),
                            static_cast<std::int16_t>(height - kButtonsFromBottom), "\x7F" "Cancel", &window);
  // clang-format on
  cancel->onClick = OnButton;
  cancel->AddKey(ExtendedKey(kScanAltC));
  cancel->AddKey(kEscKey);

  entry = new TextBox(kEntryX, static_cast<std::int16_t>(height - kEntryFromBottom), "I\x7Fnput:", &window);
  entry->width = static_cast<std::uint16_t>(width - kEntryNarrowerBy);
  entry->text = Clip(initialText);  // directly: no change to report
  entry->AddKey(ExtendedKey(kScanAltN));

  new Label(kPromptX, kPromptY, prompt, &window);
}

}  // namespace

ShortString ShowInputBox(std::string_view prompt, std::string_view iconName, std::string_view initialText) {
  auto window = std::make_unique<Window>(0, 0, nullptr);
  const int width = std::max(TextWidth(prompt) + kWidthAroundPrompt, kInputBoxMinWidth);
  const int height = TextHeight(prompt) + kHeightAroundPrompt;
  window->Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
  window->Center(kCentreBoth);
  window->SaveBackground();
  {
    // The cleanup runs at the end of this block, before the window is destroyed, so the pointers
    // never outlast their controls.
    const OpenDialog open("input box", [] {
      dialog = nullptr;
      okButton = nullptr;
      entry = nullptr;
    });
    dialog = window.get();
    // The answer outlives each box; without clearing, a run that ended with no button chosen would
    // return the previous text.
    answer.clear();
    BuildControls(*window, width, height, prompt, iconName, initialText);
    window->Execute();
  }
  window.reset();
  // The key or click that closed the box is not for the caller's window.
  FlushInput();
  return answer;
}

}  // namespace tarvo
