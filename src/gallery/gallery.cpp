/*
 * Builds the gallery window from hand-placed controls and runs it as an application.
 * BuildGalleryWindow makes and sizes the window, then one builder after another fills the bar and
 * the groups with controls that take their bar or group as parent. Handlers capture plain pointers
 * to controls of the same window, and the Exit handler a reference to the application, so these
 * must stay alive as long as a handler can run. Text that changes at run time goes through
 * Relabel, which also marks the parent for repainting.
 */
#include "gallery/gallery.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "tarvo/controls/button.h"
#include "tarvo/controls/group_box.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/list_box.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace tarvo::gallery {

namespace {

// Three columns of groups over a strip of frame styles, under the bar.
constexpr std::int16_t kColumnA = 4;
constexpr std::int16_t kColumnB = 212;
constexpr std::int16_t kColumnC = 404;
constexpr std::int16_t kColumnTop = 36;
constexpr std::int16_t kColumnBottom = 272;
// The widths leave gaps of 8 between the columns: A ends at 4 + 200 = 204, B runs from 212 to 396
// and C from 404 to 623, where the frame strip (4 + 619) ends as well.
constexpr std::uint16_t kColumnAWidth = 200;
constexpr std::uint16_t kColumnBWidth = 184;
constexpr std::uint16_t kColumnCWidth = 219;

constexpr std::uint16_t kArrowButtonWidth = 14;
constexpr std::uint16_t kArrowButtonHeight = 91;
constexpr int kListItems = 40;

GroupBox* AddGroup(Container& parent, std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                   std::string_view caption) {
  auto* group = new GroupBox(x, y, &parent);
  group->width = width;
  group->height = height;
  group->SetCaption(caption);
  return group;
}

// A transparent label leaves its old text behind: the group it stands in
// repaints under the new one.
void Relabel(Label& label, std::string_view caption) {
  label.SetCaption(caption);
  if (label.parent != nullptr) label.parent->SetFlag(kDirty);
}

void BuildBar(Window& window, Application& app) {
  Container& bar = window.ToolBar();
  auto* title = new Label(8, 8, "Tarvo UI Library: control gallery", &bar);
  title->width = 300;
  auto* hint = new Label(320, 8, "Alt+X or Esc leaves", &bar);
  hint->width = 200;
  // The 0x7F byte stands before the letter whose Alt key is added below, so caption and key have
  // to be changed together.
  auto* exit = new Button(static_cast<std::int16_t>(bar.width - 96), 3, "E\x7Fxit", &bar);
  exit->AddKey(ExtendedKey(kScanAltX));
  exit->AddKey(kEscKey);
  exit->onClick = [&app](View&) { app.Quit(); };
}

void BuildButtons(Window& window) {
  GroupBox* group = AddGroup(window, kColumnA, kColumnTop, kColumnAWidth, 90, "Buttons");
  auto* press = new Button(8, 12, "\x7FPress me", group);
  press->AddKey(ExtendedKey(kScanAltP));
  auto* counter = new Label(106, 17, "Clicks: 0", group);
  counter->width = 86;
  // Handlers are called on copies, so the count lives outside the lambda.
  auto clicks = std::make_shared<int>(0);
  // The count goes up before it is shown, so the first click gives "Clicks: 1"; all copies of the
  // handler share the one counter.
  press->onClick = [counter, clicks](View&) { Relabel(*counter, "Clicks: " + std::to_string(++*clicks)); };

  auto* disabled = new Button(8, 44, "Disabled", group);
  disabled->ClearFlag(kEnabled);
  auto* held = new Button(100, 44, "Held down", group);
  held->SetFlag(kActive);  // shown pressed for good, as the theme preview does
  held->ClearFlag(kEnabled);
  auto* hint = new Label(8, 72, "Alt+P presses it too", group);
  hint->width = 184;
}

void BuildLabels(Window& window) {
  GroupBox* group = AddGroup(window, kColumnA, 134, kColumnAWidth, 66, "Labels");
  constexpr std::array<std::pair<const char*, std::uint8_t>, 3> kLines{
      {{"Left aligned", kAlignLeft}, {"Centred", kAlignCentre}, {"Right aligned", kAlignRight}}};
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    // Tops are 10, 28 and 46; boxes 15 high leave 3 between rows, and the last ends at 61 in a
    // group 66 high.
    const auto top = static_cast<std::int16_t>(10 + 18 * i);
    auto* box = new PlainBox(8, top, group);
    box->Resize(180, 15);
    auto* label = new Label(12, static_cast<std::int16_t>(top + 4), kLines[i].first, group);
    label->width = 172;
    label->alignment = kLines[i].second;
    // The label lies over the box but is a child of the group, so it is given the box's text
    // colour explicitly to match it.
    label->textColor = box->textColor;
  }
}

// The caption of the age box is written as two literals because A is a hexadecimal digit: joined,
// the escape would take it in and read as \x7FA. The N in the other caption ends the escape by
// itself.
void BuildTextBoxes(Window& window) {
  GroupBox* group = AddGroup(window, kColumnA, 208, kColumnAWidth, 64, "Text boxes");
  auto* name = new TextBox(8, 20, "\x7FName (16 max)", group);
  name->width = 120;
  name->maxLength = 16;
  name->AddKey(ExtendedKey(kScanAltN));
  // clang-format off
  auto* age = new TextBox(136, 20, "\x7F" "Age", group);
  // clang-format on
  age->width = 56;
  age->maxLength = 3;
  age->AddKey(ExtendedKey(kScanAltA));
  auto* greeting = new Label(8, 44, "Hi, stranger!", group);
  greeting->width = 184;
  // Both boxes share this handler, which rebuilds the whole greeting from both texts whichever one
  // changed. "Ann" and "30" give "Hi, Ann (30)!", an age alone gives "Hi, stranger (30)!", and two
  // empty boxes bring back the starting caption.
  const auto greet = [name, age, greeting](View&) {
    ShortString text = "Hi, " + (name->text.empty() ? ShortString("stranger") : name->text);
    if (!age->text.empty()) text += " (" + age->text + ")";
    Relabel(*greeting, text + "!");
  };
  name->onChange = greet;
  age->onChange = greet;
}

void BuildListBox(Window& window) {
  GroupBox* group = AddGroup(window, kColumnB, kColumnTop, kColumnBWidth, kColumnBottom - kColumnTop, "List box");
  auto* list = new ListBox(6, 12, group);
  for (int n = 1; n <= kListItems; ++n) list->AddItem("Item " + std::to_string(n));
  list->SetFlag(kActive);  // the highlight shows from the start

  // Written by hand to match the first item; onChange keeps it right from the first change on.
  auto* selected = new Label(6, 203, "Selected: Item 1", group);
  selected->width = 170;
  auto* opened = new Label(6, 217, "Double-click one", group);
  opened->width = 170;
  // The cast holds because this handler is set on a ListBox only.
  list->onChange = [selected](View& sender) {
    Relabel(*selected, "Selected: " + static_cast<ListBox&>(sender).SelectedText());
  };
  list->onDoubleClick = [opened](View& sender) {
    Relabel(*opened, "Opened: " + static_cast<ListBox&>(sender).SelectedText());
  };

  auto* up = new Button(160, 12, std::string(1, kArrowUpChar), group);
  auto* down = new Button(160, 106, std::string(1, kArrowDownChar), group);
  for (Button* arrow : {up, down}) {
    arrow->width = kArrowButtonWidth;
    arrow->height = kArrowButtonHeight;
  }
  up->onClick = [list](View&) { list->MoveSelection(kSelectPrevious); };
  down->onClick = [list](View&) { list->MoveSelection(kSelectNext); };

  // The keyboard reaches the list through shortcuts, as in the file dialog.
  for (const ListKey& key : kListKeys) {
    (new Shortcut(ExtendedKey(key.scanCode), group))->onClick = [list, move = key.move](View&) {
      list->MoveSelection(move);
    };
  }
}

void BuildImageViews(Window& window) {
  GroupBox* group = AddGroup(window, kColumnC, kColumnTop, kColumnCWidth, kColumnBottom - kColumnTop, "Image views");
  constexpr std::array<std::pair<const char*, const char*>, 8> kIcons{{{"MSGINFO", "MSGINFO"},
                                                                       {"MSGWARN", "MSGWARN"},
                                                                       {"MSGERROR", "MSGERROR"},
                                                                       {"MSGQUEST", "MSGQUEST"},
                                                                       {"THEMES", "THEMES"},
                                                                       {"LOGO", "LOGO"},
                                                                       {"PAINT", "PAINT"},
                                                                       {"NOSUCH", "missing"}}};
  for (std::size_t i = 0; i < kIcons.size(); ++i) {
    // Three to a row: entry 7 has column 1 and row 2, so x = 90 and y = 158. Its caption starts at
    // 76 and is 64 wide, which leaves 6 before the next column's.
    const auto x = static_cast<std::int16_t>(20 + 70 * (i % 3));
    const auto y = static_cast<std::int16_t>(14 + 72 * (i / 3));
    new ImageView(x, y, kIcons[i].first, group);
    auto* name =
        new Label(static_cast<std::int16_t>(x - 14), static_cast<std::int16_t>(y + 40), kIcons[i].second, group);
    name->width = 64;
    name->alignment = kAlignCentre;
  }
}

void BuildFrameStyles(Window& window) {
  GroupBox* group = AddGroup(window, kColumnA, 280, 619, 57, "Frame styles");
  constexpr std::array<const char*, 8> kNames{"0 None",   "1 Raised", "2 Sunken", "3 Etched",
                                              "4 Window", "5 Top",    "6 Left",   "7 Bottom"};
  // The index is the frame style itself, so the order of kNames must follow the style numbers.
  // Style 7 stands at x = 540 and ends at 604, inside the group's width of 619.
  for (std::size_t style = 0; style < kNames.size(); ++style) {
    const auto x = static_cast<std::int16_t>(8 + 76 * style);
    auto* box = new PlainBox(x, 10, group);
    box->Resize(64, 24);
    box->frameStyle = static_cast<std::uint8_t>(style);
    auto* name = new Label(x, 40, kNames[style], group);
    name->width = 64;
    name->alignment = kAlignCentre;
  }
}

}  // namespace

void GalleryMain() {
  Application app;
  app.name = "Control Gallery";
  app.version = "2.0";
  app.author = "Tarvo UI Library team";
  app.icon = "THEMES";

  app.AddWindow(BuildGalleryWindow(app));
  app.Run();
}

std::unique_ptr<Window> BuildGalleryWindow(Application& app) {
  auto window = std::make_unique<Window>(0, 0, nullptr);
  // Done before BuildBar, which takes the bar's width to place the Exit button.
  window->Resize(kScreenSpanX, kScreenSpanY);
  BuildBar(*window, app);
  BuildButtons(*window);
  BuildLabels(*window);
  BuildTextBoxes(*window);
  BuildListBox(*window);
  BuildImageViews(*window);
  BuildFrameStyles(*window);
  return window;
}

}  // namespace tarvo::gallery
