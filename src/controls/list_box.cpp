/*
 * Stores the items and turns presses, selection moves and repaints into rows on the screen.
 * HandleInput converts a press into an item number, while MoveSelection computes one and asks
 * TopFor which page shows it. When the visible rows stay put, ShowSelection repaints just the old
 * and the new row; a page change marks the list and leaves the work to Draw. The fields selected
 * and topItem and the kActive flag together decide which row carries the bar, so they must change
 * in step with the painting.
 */
#include "tarvo/controls/list_box.h"

#include <algorithm>

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/hidden_cursor.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultWidth = 150;
// 3 pixels above the first row, 15 rows of 12 and 2 below the last: 3 + 180 + 2 = 185.
constexpr std::uint16_t kDefaultHeight = 185;
constexpr int kRowPitch = 12;
constexpr int kFirstRowTop = 3;  // below the list's top edge
constexpr int kBarInset = 2;     // highlight from the left and right edges
constexpr int kTextLeft = 5;
constexpr int kTextDrop = 2;  // below its row's top
// A press this close to an edge is on the frame, not on a row.
constexpr int kFrameLeft = 2;
constexpr int kFrameRight = 3;
constexpr int kFrameTop = 3;
constexpr int kFrameBottom = 2;

}  // namespace

ListBox::ListBox(std::int16_t x, std::int16_t y, Container* parent)
    : View(x, y, kDefaultWidth, kDefaultHeight, kFrameSunken) {
  textColor = ForeColour(ColourRole::kTextbox);
  backColor = BackColour(ColourRole::kTextbox);
  SetParent(parent);
}

void ListBox::AddItem(std::string_view text) {
  // The cap keeps ItemCount's cast to 16 bits exact.
  if (items_.size() < kMaxListItems) items_.emplace_back(Clip(text));
}

void ListBox::ClearItems() {
  items_.clear();
  topItem = 1;
  selected = 1;
}

ShortString ListBox::GetItem(int n) const {
  const std::size_t index = n <= 1 ? 0 : static_cast<std::size_t>(n - 1);
  return index < items_.size() ? items_[index] : ShortString();
}

// With topItem 16, item 18 starts 3 + 12 * 2 = 27 pixels below the list's top.
int ListBox::RowTop(int n) const { return GetOrigin().y + kFirstRowTop + kRowPitch * (n - topItem); }

void ListBox::DrawItemText(int n, std::uint8_t colour) const {
  DrawText(GetItem(n), GetOrigin().x + kTextLeft, RowTop(n) + kTextDrop, colour);
}

void ListBox::PaintRow(int n, std::uint8_t back, std::uint8_t fore) const {
  const int left = GetOrigin().x;
  const int top = RowTop(n);
  Surface& screen = Screen();
  screen.SetFillStyle(kSolidPattern, back);
  screen.Bar(left + kBarInset, top, left + width - kBarInset, top + kRowPitch - 1);
  DrawItemText(n, fore);
}

void ListBox::ShowSelection(bool on) {
  if (on == HasFlag(kActive)) return;
  if (on) {
    SetFlag(kActive);
  } else {
    ClearFlag(kActive);
  }
  // The flag has changed by now even if no row can be painted here, and the next Draw goes by it.
  if (selected < 1 || selected > ItemCount() || HasFlag(kHidden)) return;
  if (GetItem(selected).empty()) return;
  HiddenCursor hidden;
  if (on) {
    PaintRow(selected, BackColour(ColourRole::kSelection), ForeColour(ColourRole::kSelection));
  } else {
    PaintRow(selected, backColor, textColor);
  }
}

// From topItem 1, item 16 gives 16 and item 40 gives 31; from 16, item 15 goes back to 1.
std::int16_t ListBox::TopFor(int n) const {
  const int count = ItemCount();
  if (count < kListRows) return 1;
  int top = topItem;
  if (n < top) {
    while (top > n) top -= kListRows;
    // Needed when topItem is not the first row of a page: from 5, item 2 steps to -10.
    top = std::max(top, 1);
  }
  while (top + kListRows - 1 < n) top += kListRows;
  return static_cast<std::int16_t>(std::min(top, count));
}

void ListBox::MoveSelection(SelectionMove how) {
  int n = selected;
  switch (how) {
    case kSelectPrevious: n = selected - 1; break;
    case kSelectNext: n = selected + 1; break;
    case kSelectFirst: n = 1; break;
    case kSelectLast: n = ItemCount(); break;
    case kSelectPageUp: n = selected - kListRows; break;
    case kSelectPageDown: n = selected + kListRows; break;
    default: break;
  }
  // Either raised to 1 or cut to the count, not both: on an empty list a
  // value of 1 or more ends on 0.
  if (n < 1) {
    n = 1;
  } else if (n > ItemCount()) {
    n = ItemCount();
  }
  if (n == selected) return;
  const std::int16_t top = TopFor(n);
  if (top == topItem && HasFlag(kActive)) {
    // Only the two rows change: repaint them now and not the whole list.
    ShowSelection(false);
    // Must sit between the two calls: the first repaints the old row plain, the second puts the
    // bar on the new one.
    selected = static_cast<std::int16_t>(n);
    ShowSelection(true);
    ClearFlag(kDirty);
  } else {
    SetFlag(kActive);
    SetFlag(kDirty);
    selected = static_cast<std::int16_t>(n);
    topItem = top;
  }
  FireHandler(onChange, *this);
}

void ListBox::Draw() {
  if (HasFlag(kHidden)) return;
  DrawFrame(*this);
  if (!items_.empty()) {
    if (topItem > ItemCount()) topItem = 1;
    const int last = std::min(topItem + kListRows - 1, static_cast<int>(ItemCount()));
    for (int n = topItem; n <= last; ++n) {
      if (n == selected && HasFlag(kActive)) {
        PaintRow(n, BackColour(ColourRole::kSelection), ForeColour(ColourRole::kSelection));
      } else {
        // Writes text only and relies on the frame drawn above for a clean background.
        DrawItemText(n, textColor);
      }
    }
  }
  View::Draw();
}

void ListBox::HandleInput() {
  if (!HasFlag(kEnabled) || HasFlag(kHidden)) return;
  if (mouse.buttons == 0 || !MouseOver()) {
    if (KeyMatches()) Click();
    return;
  }
  const ScreenPoint origin = GetOrigin();
  const int mx = mouse.x - origin.x;
  const int my = mouse.y - origin.y;
  if (mx < kFrameLeft || mx > width - kFrameRight || my < kFrameTop || my > height - kFrameBottom) {
    Click();
    return;
  }
  const int row = (my - kFirstRowTop) / kRowPitch + 1;
  // At the default height a press at y 183 gets here: (183 - 3) / 12 + 1 = 16, just below the last
  // row.
  if (row > kListRows) {
    ShowSelection(true);
    WaitForButtonsReleased();
    return;
  }
  const int n = row + topItem - 1;
  if (n > ItemCount()) {
    ShowSelection(true);
  } else if (n == selected) {
    if (ClockSeconds() - lastClickTime <= kDoubleClickSeconds) {
      if (onDoubleClick) {
        WaitForButtonsReleased();
        // Cleared before the handler runs, so that a third quick click starts a new pair and is
        // not a second double click.
        lastClickTime = 0;
        FireHandler(onDoubleClick, *this);
        return;
      }
      ShowSelection(true);
    }
  } else {
    SelectClicked(n);
  }
  // Taken before the wait, so the time the button is held counts towards the half second.
  lastClickTime = ClockSeconds();
  WaitForButtonsReleased();
  Click();
}

// The clicked row is already visible, so topItem stays; the caller has ruled out numbers past the
// end.
void ListBox::SelectClicked(int n) {
  ShowSelection(false);
  selected = static_cast<std::int16_t>(n);
  ShowSelection(true);
  ClearFlag(kDirty);
  FireHandler(onChange, *this);
}

}  // namespace tarvo
