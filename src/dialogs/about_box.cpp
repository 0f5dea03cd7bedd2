/*
 * Builds the about box: a window sized to the library text, holding the application's icon, name
 * and author, that text and a Close button. ShowAboutBox picks the README address, has LibraryText
 * fill the template, lays out the controls and runs the window. The Close handler reaches the
 * window through a file-wide pointer, which therefore has to be set before the window runs.
 */
#include "tarvo/dialogs/about_box.h"

#include <cstddef>
#include <memory>

#include "tarvo/controls/button.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/core/input.h"
#include "tarvo/core/text_utils.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/open_dialog.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/window.h"

namespace tarvo {

namespace {

constexpr std::string_view kLibraryTemplate =
    "Made with the %s version\r"
    "%s by the Tarvo UI Library authors, 2026-%s.\r"
    "\r"
    "It is free software under the MIT\r"
    "licence, without warranty; see the\r"
    "file LICENSE.\r"
    "\r"
    "More about the library is found in:\r";

constexpr std::string_view kInstalledReadme = TARVO_README_ADDRESS;
constexpr std::string_view kReadmeInWords = "the README.md that came with it";

// The filled text is one ShortString: past 255 characters its last line,
// the address, would be cut off on screen.
constexpr std::size_t kMarkerCount = 3;
// Each %s gives up its 2 characters to its value, and the longest permitted address is added at
// the end. A longer template or version that no longer fits stops the build here.
static_assert(kLibraryTemplate.size() - 2 * kMarkerCount + kLibraryName.size() + kLibraryVersion.size() +
                  kLibraryFinalYear.size() + kMaxReadmeAddress <=
              kShortStringCapacity);
// The fallback wording takes the address's place, so it has to keep to the same limit.
static_assert(kReadmeInWords.size() <= kMaxReadmeAddress);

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
// For a text of height H the button starts at H + 99 - 42 = H + 57, and the text ends at H + 49,
// which leaves 8 between them. Change these constants together.
constexpr int kCloseFromBottom = 42;

// The open box, for the Close handler, which receives only its sender.
Window* dialog = nullptr;

void OnClose(View&) { dialog->Close(); }

}  // namespace

std::string_view InstalledReadmeAddress() { return kInstalledReadme; }

// Each call fills the first %s still left, so the order must be name, version, year. The address
// is added after the last clipping and is replaced by words when too long, which keeps the sum
// within the limit asserted above.
ShortString LibraryText(std::string_view readmeAddress) {
  ShortString text = ReplaceFirst(kLibraryTemplate, "%s", kLibraryName);
  text = ReplaceFirst(text, "%s", kLibraryVersion);
  return ReplaceFirst(text, "%s", kLibraryFinalYear) +
         ShortString(readmeAddress.size() <= kMaxReadmeAddress ? readmeAddress : kReadmeInWords);
}

void ShowAboutBox(const Application& application) {
  const std::string& hostReadme = CurrentPlatform().host().ReadmeAddress();
  // An address set on the host goes before the one fixed at build time.
  const ShortString text = LibraryText(hostReadme.empty() ? InstalledReadmeAddress() : hostReadme);
  auto window = std::make_unique<Window>(0, 0, nullptr);
  const int height = TextHeight(text) + kHeightAroundText;
  // The size depends on the text, so it is set before the window is centred.
  window->Resize(static_cast<std::uint16_t>(TextWidth(text) + kWidthAroundText), static_cast<std::uint16_t>(height));
  window->Center(kCentreBoth);
  window->SaveBackground();

  new ImageView(kIconX, kIconY, application.icon, window.get());
  // clang-format off
  auto* close = new Button(0, static_cast<std::int16_t>(height - kCloseFromBottom),
                           "\x7F" "Close", window.get());
  // clang-format on
  close->Center(kCentreAcross);
  close->onClick = OnClose;
  // Alt+C, Enter and Esc all work the button.
  close->AddKey(ExtendedKey(kScanAltC));
  close->AddKey(kEnterKey);
  close->AddKey(kEscKey);
  new Label(kTitleX, kTitleY, application.name + " " + application.version, window.get());
  new Label(kTitleX, kAuthorY, ReplaceFirst("By %s", "%s", application.author), window.get());
  new Label(kTextX, kTextY, text, window.get());

  const OpenDialog open("about box", [] { dialog = nullptr; });
  // OnClose uses this pointer without a test, so it must be set before Execute.
  dialog = window.get();
  window->Execute();
}

}  // namespace tarvo
