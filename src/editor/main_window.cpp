#include "editor/main_window.h"

#include <array>

#include "editor/colour_selection.h"
#include "editor/editor_state.h"
#include "editor/host_requests.h"
#include "editor/theme_documents.h"
#include "editor/theme_preview.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/dialogs/about_box.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace tarvo::editor {

namespace {

// The column of controls right of the preview.
constexpr std::int16_t kColumnX = 434;
constexpr std::uint16_t kColumnWidth = 194;
constexpr std::uint8_t kThemeTextLength = 20;

constexpr std::int16_t kSwatchTop = 205;
constexpr int kSwatchPitch = 25;
constexpr int kSwatchesPerRow = 8;
constexpr std::uint16_t kSwatchSize = 19;

constexpr std::int16_t kPreviewX = 12;
constexpr std::int16_t kPreviewY = 42;
constexpr std::uint16_t kPreviewWidth = 410;
constexpr std::uint16_t kPreviewHeight = 293;

struct CommandButton {
  std::string_view caption;
  std::int16_t x;
  ScanCode key;
  void (*handler)(View&);
  Button* MainWindowViews::*slot;
};

// The gap after Save as parts the file commands from the other two.
// clang-format off
constexpr std::array<CommandButton, 6> kCommands = {{
    {"\x7FNew", 2, kScanAltN, NewTheme, &MainWindowViews::newButton},
    {"\x7FOpen...", 101, kScanAltO, OpenTheme, &MainWindowViews::openButton},
    {"\x7FSave", 200, kScanAltS, OnSaveClick, &MainWindowViews::saveButton},
    {"Sa\x7Fve as...", 299, kScanAltV, OnSaveClick, &MainWindowViews::saveAsButton},
    {"\x7F" "About...", 446, kScanAltA, OnAboutClick, &MainWindowViews::aboutButton},
    {"E\x7Fxit", 545, kScanAltX, ExitEditor, &MainWindowViews::exitButton},
}};
// clang-format on
constexpr std::int16_t kCommandTop = 2;

TextBox* AddThemeTextBox(Window& window, std::int16_t y, std::string_view caption, ScanCode key) {
  auto* box = new TextBox(kColumnX, y, caption, &window);
  box->width = kColumnWidth;
  box->maxLength = kThemeTextLength;
  box->onChange = OnThemeTextChanged;
  box->AddKey(ExtendedKey(key));
  return box;
}

// Views and state outlive no program: forgotten as the program ends.
struct ForgetOnExit {
  ~ForgetOnExit() {
    views = {};
    state = {};
  }
};

}  // namespace

void ThemeEditorMain() {
  const ForgetOnExit forget;
  state = {};
  Application app;
  app.name = "Theme Editor";
  app.version = "2.0";
  app.author = "the Tarvo UI Library authors";
  app.icon = "THEMES";
  views.application = &app;
  app.AddWindow(BuildMainWindow());
  app.Run();
}

std::unique_ptr<Window> BuildMainWindow() {
  auto window = std::make_unique<Window>(0, 0, nullptr);
  window->width = kScreenSpanX;
  window->height = kScreenSpanY;
  // Before the bar, which takes its width from the inner area.
  window->frameStyle = kFrameNone;
  window->onOpen = InitWorkingTheme;
  views.window = window.get();

  views.bar = &window->ToolBar();
  for (const CommandButton& command : kCommands) {
    auto* button = new Button(command.x, kCommandTop, command.caption, views.bar);
    button->AddKey(ExtendedKey(command.key));
    button->onClick = command.handler;
    views.*command.slot = button;
  }
  views.exitButton->AddKey(kEscKey);

  views.nameBox = AddThemeTextBox(*window, 59, "Theme na\x7Fme", kScanAltM);
  views.authorBox = AddThemeTextBox(*window, 107, "Theme a\x7Futhor", kScanAltU);

  views.objectButton = new Button(kColumnX, 155, ObjectNames[0], window.get());
  views.objectButton->width = kColumnWidth;
  views.objectButton->onClick = ChooseObject;
  views.objectButton->AddKey(ExtendedKey(kScanAltB));
  // The label names the object button's key; it has none itself.
  // clang-format off
  views.objectLabel = new Label(kColumnX, 140, "O\x7F" "bject selected:", window.get());
  // clang-format on

  for (int colour = 0; colour < kSwatchCount; ++colour) {
    auto* swatch =
        new PlainBox(static_cast<std::int16_t>(kColumnX + kSwatchPitch * (colour % kSwatchesPerRow)),
                     static_cast<std::int16_t>(kSwatchTop + kSwatchPitch * (colour / kSwatchesPerRow)), window.get());
    swatch->width = kSwatchSize;
    swatch->height = kSwatchSize;
    // The fill is the colour the swatch stands for, and tells the click
    // handler which one it is.
    swatch->backColor = static_cast<std::uint8_t>(colour);
    swatch->onClick = OnSwatchClick;
    swatch->onPaint = DrawSwatchMarker;
    views.swatches[static_cast<std::size_t>(colour)] = swatch;
  }
  // The label names Alt+C, which the shortcut after it holds.
  // clang-format off
  views.colourLabel = new Label(kColumnX, 190, "\x7F" "Color for object:", window.get());
  // clang-format on
  views.nextColour = new Shortcut(ExtendedKey(kScanAltC), window.get());
  views.nextColour->onClick = NextColour;

  views.preview = new ThemePreview(kPreviewX, kPreviewY, window.get());
  views.preview->width = kPreviewWidth;
  views.preview->height = kPreviewHeight;
  // Neither the preview nor anything in it takes a click or a key.
  views.preview->ClearFlag(kEnabled);
  views.hostRequests = AnswerTheHost(*window);
  return window;
}

void InitWorkingTheme(View& /*sender*/) {
  // No swatch or preview is told: the first paint follows at once.
  state.workingColours = activeTheme;
  state.objectIndex = 0;
  state.colourIndex = SignedColour(state.workingColours[kDesktopColour]);
}

void OnSaveClick(View& sender) { static_cast<void>(SaveTheme(&sender == views.saveAsButton)); }

void OnAboutClick(View& /*sender*/) { ShowAboutBox(*views.application); }

void ExitEditor(View& /*sender*/) {
  if (!CheckUnsavedChanges()) return;
  views.application->Quit();
}

}  // namespace tarvo::editor
