#include "dialogs/about_box.h"

#include <memory>

#include "controls/button.h"
#include "controls/image_view.h"
#include "controls/label.h"
#include "core/input.h"
#include "core/text_utils.h"
#include "views/painters.h"
#include "views/window.h"

namespace tarvo {

namespace {

constexpr std::string_view kLibraryTemplate =
    "Made with the %s version\r"
    "%s by the Tarvo team, 1995-%s.\r"
    "\r"
    "This library is free software; you may use, copy,\r"
    "change and share it under the terms of the licence\r"
    "that comes with it.\r"
    "\r"
    "More about the library is found on the web at:\r"
    "https://tarvo-ui.example.org/";

// Room around the library text: icon and title above, Close below.
constexpr int kWidthAroundText = 29;
constexpr int kHeightAroundText = 99;

constexpr std::int16_t kIconX = 6;
constexpr std::int16_t kIconY = 6;
constexpr std::int16_t kTitleX = 51;
constexpr std::int16_t kTitleY = 14;
constexpr std::int16_t kAuthorY = 26;
constexpr std::int16_t kTextX = 8;
constexpr std::int16_t kTextY = 49;
constexpr int kCloseFromBottom = 42;

// The open box, for the Close handler, which receives only its sender.
Window* dialog = nullptr;

void OnClose(View&) { dialog->Close(); }

}  // namespace

ShortString LibraryText() {
  ShortString text = ReplaceFirst(kLibraryTemplate, "%s", kLibraryName);
  text = ReplaceFirst(text, "%s", kLibraryVersion);
  return ReplaceFirst(text, "%s", kLibraryFinalYear);
}

void ShowAboutBox(const Application& application) {
  const ShortString text = LibraryText();
  auto window = std::make_unique<Window>(0, 0, nullptr);
  const int height = TextHeight(text) + kHeightAroundText;
  window->Resize(static_cast<std::uint16_t>(TextWidth(text) + kWidthAroundText), static_cast<std::uint16_t>(height));
  window->Center(2);
  window->SaveBackground();

  new ImageView(kIconX, kIconY, application.icon, window.get());
  auto* close = new Button(0, static_cast<std::int16_t>(height - kCloseFromBottom), "\x7F" "Close", window.get());
  close->Center(0);
  close->onClick = OnClose;
  close->AddKey(ExtendedKey(kScanAltC));
  close->AddKey("\r");
  close->AddKey("\x1B");
  new Label(kTitleX, kTitleY, application.name + " " + application.version, window.get());
  new Label(kTitleX, kAuthorY, ReplaceFirst("By %s", "%s", application.author), window.get());
  new Label(kTextX, kTextY, text, window.get());

  struct Closer {
    ~Closer() { dialog = nullptr; }
  } closer;
  dialog = window.get();
  window->Execute();
}

}  // namespace tarvo
