#include "dialogs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tarvo/controls/button.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/dialogs/about_box.h"
#include "tarvo/dialogs/file_open_dialog.h"
#include "tarvo/dialogs/input_box.h"
#include "tarvo/dialogs/message_box.h"
#include "tarvo/views/window.h"

namespace {

// Handlers get only the sender, so what they change lives here, for the
// life of the program, as the dialogs keep theirs while they run.
tarvo::Label* result = nullptr;

void ShowResult(std::string_view text) {
  result->SetCaption(text);
  result->parent->SetFlag(tarvo::kDirty);  // the label is transparent
}

// A button of the row: the n-th from the left, with its hotkey.
tarvo::Button* AddDialogButton(tarvo::Window& window, int n, std::string_view caption, std::uint8_t scanCode) {
  constexpr int kButtonWidth = 80;
  constexpr int kGap = 6;
  auto* button = new tarvo::Button(static_cast<std::int16_t>(8 + n * (kButtonWidth + kGap)), 40, caption, &window);
  button->width = kButtonWidth;
  button->AddKey(tarvo::ExtendedKey(scanCode));
  return button;
}

}  // namespace

void DialogsMain() {
  tarvo::Application app;
  app.name = "Dialogs";
  app.version = "1.0";
  app.author = "Tarvo UI Library examples";
  app.icon = "LOGO";

  auto window = std::make_unique<tarvo::Window>(0, 0, nullptr);
  window->Resize(620, 120);
  window->Center(tarvo::kCentreBoth);
  auto* title = new tarvo::Label(8, 12, "Each button opens one of the standard dialogs.", window.get());
  title->width = 600;
  // [theme]
  // The answer stands in a sunken box. Every view takes its colours from
  // the active theme as it is built, the box its text box colours; the
  // label over it, which would take the window's, is given the box's text
  // colour from the same theme.
  auto* answerBox = new tarvo::PlainBox(8, 76, window.get());
  answerBox->Resize(500, 19);
  result = new tarvo::Label(14, 82, "Nothing asked yet.", window.get());
  result->width = 488;
  result->textColor = tarvo::activeTheme.Byte(tarvo::kTextboxTextColour);
  // [theme]

  // [message]
  AddDialogButton(*window, 0, "\x7FInfo", tarvo::kScanAltI)->onClick = [](tarvo::View&) {
    const std::uint8_t answer = tarvo::ShowMessage("The theme was saved.", tarvo::kInfoMessage);
    ShowResult("ShowMessage returned " + std::to_string(answer));
  };
  // [message]
  AddDialogButton(*window, 1, "\x7FWarning", tarvo::kScanAltW)->onClick = [](tarvo::View&) {
    const std::uint8_t answer = tarvo::ShowMessage("The disk is almost full.", tarvo::kWarningMessage);
    ShowResult("ShowMessage returned " + std::to_string(answer));
  };
  AddDialogButton(*window, 2, "E\x7Frror", tarvo::kScanAltR)->onClick = [](tarvo::View&) {
    const std::uint8_t answer = tarvo::ShowMessage("The file could not be read.", tarvo::kErrorMessage);
    ShowResult("ShowMessage returned " + std::to_string(answer));
  };
  // [question]
  AddDialogButton(*window, 3, "\x7FQuestion", tarvo::kScanAltQ)->onClick = [](tarvo::View&) {
    const std::uint8_t answer =
        tarvo::AskQuestion("Do you like the colours?", "\x7FYes", tarvo::ExtendedKey(tarvo::kScanAltY), "\x7FNo",
                           tarvo::ExtendedKey(tarvo::kScanAltN));
    ShowResult(answer == 1 ? "AskQuestion returned 1: Yes" : "AskQuestion returned 0: No");
  };
  // [question]
  // [input]
  AddDialogButton(*window, 4, "I\x7Fnput", tarvo::kScanAltN)->onClick = [](tarvo::View&) {
    const tarvo::ShortString name = tarvo::ShowInputBox("What is your name?", "MSGQUEST", "Ada");
    ShowResult(name.empty() ? "ShowInputBox returned nothing: cancelled" : "ShowInputBox returned \"" + name + "\"");
  };
  // [input]
  // [file]
  AddDialogButton(*window, 5, "\x7FOpen...", tarvo::kScanAltO)->onClick = [](tarvo::View&) {
    const tarvo::ShortString path = tarvo::ShowFileOpenDialog("*.BIN", tarvo::ProgramDir() + "THEMES");
    ShowResult(path.empty() ? "ShowFileOpenDialog returned nothing: cancelled" : "ShowFileOpenDialog returned " + path);
  };
  // [file]
  AddDialogButton(*window, 6,
                  "\x7F"
                  "About",
                  tarvo::kScanAltA)
      ->onClick = [&app](tarvo::View&) {
    tarvo::ShowAboutBox(app);
    ShowResult("ShowAboutBox returns nothing");
  };

  auto* exit = new tarvo::Button(522, 80, "E\x7Fxit", window.get());
  exit->width = 80;
  exit->AddKey(tarvo::ExtendedKey(tarvo::kScanAltX));
  exit->AddKey(tarvo::kEscKey);
  exit->onClick = [&app](tarvo::View&) { app.Quit(); };

  app.AddWindow(std::move(window));
  app.Run();
}
