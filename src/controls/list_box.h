#pragma once
/// @file
/// A list of text items shown 15 rows at a time in a sunken field, with one
/// selected item. A click selects, a second click on the selected item
/// within half a second is a double click, and the visible rows move in
/// whole pages of 15. The owner moves the selection (MoveSelection) and
/// switches its highlight (ShowSelection) to show which list has the focus.
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "tarvo/core/input.h"
#include "tarvo/views/view.h"

namespace tarvo {

/// How MoveSelection moves; other values leave the selection where it is.
enum SelectionMove : std::uint8_t {
  kSelectPrevious = 0,
  kSelectNext = 1,
  kSelectFirst = 2,
  kSelectLast = 3,
  kSelectPageUp = 4,
  kSelectPageDown = 5,
};

/// The keys that move a list's selection, for whoever gives a list keys.
struct ListKey {
  ScanCode scanCode;
  SelectionMove move;
};
inline constexpr std::array<ListKey, 6> kListKeys{{
    {kScanUp, kSelectPrevious},
    {kScanDown, kSelectNext},
    {kScanPageUp, kSelectPageUp},
    {kScanPageDown, kSelectPageDown},
    {kScanHome, kSelectFirst},
    {kScanEnd, kSelectLast},
}};

inline constexpr int kListRows = 15;
/// Item numbers and the count are 16-bit signed.
inline constexpr int kMaxListItems = std::numeric_limits<std::int16_t>::max();
inline constexpr double kDoubleClickSeconds = 0.5;

class ListBox : public View {
 public:
  /// 150 x 185 (exactly 15 rows), sunken, "Textbox text" on "Textbox",
  /// empty; attached to parent.
  ListBox(std::int16_t x, std::int16_t y, Container* parent);

  /// Any mouse button selects; a press on the frame clicks at once, on
  /// every pass while it is held. Keys click as for any view.
  void HandleInput() override;
  void Draw() override;

  /// Neither marks nor repaints: the owner marks the list (or moves the
  /// selection) to show the new items. A list that holds kMaxListItems takes
  /// no more, so everything it counts can be shown and chosen.
  void AddItem(std::string_view text);
  void ClearItems();
  /// Numbers are 1-based; 1 or less gives the first item, past the end "".
  ShortString GetItem(int n) const;
  ShortString SelectedText() const { return GetItem(selected); }
  std::int16_t ItemCount() const { return static_cast<std::int16_t>(items_.size()); }

  /// Raised to 1, else cut to the item count (on an empty list a move to 1
  /// or beyond ends on 0); pages the visible rows when the selection leaves
  /// them. Calls onChange when it moved.
  void MoveSelection(SelectionMove how);
  /// Switches the highlight and repaints the selected row at once.
  void ShowSelection(bool on);

  EventHandler onChange;       ///< the selection moved to another item
  EventHandler onDoubleClick;  ///< a second quick click on the selected item
  std::int16_t selected = 1;   ///< 1-based
  std::int16_t topItem = 1;    ///< first visible item, 1-based
  double lastClickTime = 0;    ///< ClockSeconds of the last click on the items

 private:
  /// Where item n's row starts, counted from topItem; callers keep n among
  /// the visible rows.
  int RowTop(int n) const;
  void DrawItemText(int n, std::uint8_t colour) const;
  /// Fills item n's row and writes its text in the given colours.
  void PaintRow(int n, std::uint8_t back, std::uint8_t fore) const;
  /// The top item that shows n, moving from topItem in pages of 15.
  std::int16_t TopFor(int n) const;
  void SelectClicked(int n);

  std::vector<ShortString> items_;
};

}  // namespace tarvo
