// List boxes: paging of the selection, the rows they paint, and clicks and
// double clicks timed through the script's clock.
#include "tarvo/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>

#include "controls_fixture.h"
#include "support/named_case.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {
namespace {

// The list of these tests covers (100, 50)-(250, 235); row r spans
// y = 53 + 12r to 64 + 12r.
constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr int kRowX = 150;

// A y inside row r, five pixels below its top: RowY(2) is 50 + 3 + 24 + 5 = 82, in the row that
// spans 77 to 88. Rows count from 0, items from 1.
constexpr int RowY(int row) { return kTop + 3 + 12 * row + 5; }

std::string ItemText(int n) { return "Item " + std::to_string(n); }

// Numbers start at 1, so on a list that was empty the text of item n is ItemText(n). RowShows and
// the GetItem checks rely on that match.
void Fill(ListBox& list, int count) {
  for (int n = 1; n <= count; ++n) list.AddItem(ItemText(n));
}

// Whether row r shows item n, highlighted or plain.
::testing::AssertionResult RowShows(int row, int n, bool highlighted) {
  const int top = kTop + 3 + 12 * row;
  const std::uint8_t back = highlighted ? activeTheme.Byte(kSelectionColour) : activeTheme.Byte(kTextboxColour);
  const std::uint8_t fore = highlighted ? activeTheme.Byte(kSelectionTextColour) : activeTheme.Byte(kTextboxTextColour);
  // The corners lie clear of the text, which starts five pixels in and two down, so a row in the
  // wrong colour or one painted short at a corner is caught before the letters are compared.
  for (const auto& corner :
       {std::pair{kLeft + 2, top}, {kLeft + 148, top}, {kLeft + 2, top + 11}, {kLeft + 148, top + 11}}) {
    if (Screen().Pixel(corner.first, corner.second) != back) {
      return ::testing::AssertionFailure() << "row " << row << " is not " << (highlighted ? "highlighted" : "plain")
                                           << " at (" << corner.first << ", " << corner.second << ")";
    }
  }
  return TextDrawnAt(ItemText(n), kLeft + 5, top + 2, fore);
}

// One move from a given selection and page. changes is how often onChange must be called, 0 where
// the selection stays as it was.
struct MoveCase {
  const char* name;
  int count;
  std::int16_t selected;
  std::int16_t top;
  SelectionMove how;
  std::int16_t newSelected;
  std::int16_t newTop;
  int changes;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class ListBoxMoveTest : public CaseTest<MoveCase> {};

TEST_P(ListBoxMoveTest, MovesAndPagesByFifteen) {
  const MoveCase& c = GetParam();
  HeadlessRun run;
  WithScreen(run, [&] {
    ListBox list(kLeft, kTop, nullptr);
    Fill(list, c.count);
    list.selected = c.selected;
    list.topItem = c.top;
    int changes = 0;
    list.onChange = [&](View&) { ++changes; };
    list.MoveSelection(c.how);
    EXPECT_EQ(list.selected, c.newSelected);
    EXPECT_EQ(list.topItem, c.newTop);
    EXPECT_EQ(changes, c.changes);
  });
}

// Pages of a 40-item list start at 1, 16 and 31, and the new top is the start of the page holding
// the selection: 15 to 16 turns to top 16, and 40 belongs to the page from 31. Page moves add or
// take 15 and stop at the ends, so 20 becomes 35, 35 would be 50 and becomes 40, 5 would be -10
// and becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Moves, ListBoxMoveTest,
    ::testing::Values(MoveCase{"NextOffThePageTurnsIt", 40, 15, 1, kSelectNext, 16, 16, 1},
                      MoveCase{"PreviousOffThePageTurnsBack", 40, 16, 16, kSelectPrevious, 15, 1, 1},
                      MoveCase{"LastFromTheTopShowsTheFinalPage", 40, 1, 1, kSelectLast, 40, 31, 1},
                      MoveCase{"FirstFromTheEnd", 40, 40, 31, kSelectFirst, 1, 1, 1},
                      MoveCase{"PageDown", 40, 20, 16, kSelectPageDown, 35, 31, 1},
                      MoveCase{"PageDownStopsAtTheLast", 40, 35, 31, kSelectPageDown, 40, 31, 1},
                      MoveCase{"PageUpStopsAtTheFirst", 40, 5, 1, kSelectPageUp, 1, 1, 1},
                      MoveCase{"WithinThePage", 40, 3, 1, kSelectNext, 4, 1, 1},
                      MoveCase{"NextAtTheEndDoesNothing", 40, 40, 31, kSelectNext, 40, 31, 0},
                      MoveCase{"UnknownHowDoesNothing", 40, 7, 1, static_cast<SelectionMove>(6), 7, 1, 0},
                      MoveCase{"FewerThanFifteenKeepTheTop", 10, 1, 1, kSelectLast, 10, 1, 1},
                      // Not paged from where the top was: a short list always shows from 1.
                      MoveCase{"FewerThanFifteenGoBackToTheTop", 10, 6, 5, kSelectNext, 7, 1, 1},
                      // An empty list as ClearItems leaves it: values below 1 are raised
                      // to 1, which is already selected; values of 1 and more fall to the
                      // item count, 0 (First among them: its 1 is not below 1).
                      MoveCase{"EmptyNext", 0, 1, 1, kSelectNext, 0, 1, 1},
                      MoveCase{"EmptyPageDown", 0, 1, 1, kSelectPageDown, 0, 1, 1},
                      MoveCase{"EmptyFirst", 0, 1, 1, kSelectFirst, 0, 1, 1},
                      MoveCase{"EmptyPrevious", 0, 1, 1, kSelectPrevious, 1, 1, 0},
                      MoveCase{"EmptyLast", 0, 1, 1, kSelectLast, 1, 1, 0},
                      MoveCase{"EmptyPageUp", 0, 1, 1, kSelectPageUp, 1, 1, 0}),
    CaseName());

// The count is 16-bit: items past its limit are not taken, so the list
// shows, pages to and gives back only items it holds.
TEST(ListBox, TakesNoMoreItemsThanItsCountHolds) {
  constexpr int kLimit = 32767;
  HeadlessRun run;
  WithScreen(run, [&] {
    ListBox list(kLeft, kTop, nullptr);
    Fill(list, 40000);
    EXPECT_EQ(list.ItemCount(), kLimit);
    EXPECT_EQ(list.GetItem(kLimit), ItemText(kLimit));
    EXPECT_EQ(list.GetItem(kLimit + 1), "");
    list.Draw();
    EXPECT_TRUE(RowShows(0, 1, false));
    EXPECT_EQ(list.SelectedText(), ItemText(1));
    list.MoveSelection(kSelectLast);
    EXPECT_EQ(list.selected, kLimit);
    list.Draw();
    // The row is the distance from the top item. With pages of 15 the last one starts at 32761,
    // which puts item 32767 in row 6.
    EXPECT_TRUE(RowShows(list.selected - list.topItem, kLimit, true));
    EXPECT_EQ(list.SelectedText(), ItemText(kLimit));
    // 32767 + 15 does not fit in 16 bits, so this catches a sum that wraps to a negative selection
    // instead of stopping at the last item.
    list.MoveSelection(kSelectPageDown);
    EXPECT_EQ(list.selected, kLimit);
  });
}

TEST(ListBox, ItemsAndClearing) {
  HeadlessRun run;
  WithScreen(run, [&] {
    ListBox list(kLeft, kTop, nullptr);
    EXPECT_EQ(list.GetItem(1), "");
    Fill(list, 3);
    EXPECT_EQ(list.ItemCount(), 3);
    // An index below 1 is read as 1, while one past the end gives an empty string, as index 1 does
    // on an empty list.
    EXPECT_EQ(list.GetItem(0), "Item 1");
    EXPECT_EQ(list.GetItem(3), "Item 3");
    EXPECT_EQ(list.GetItem(4), "");
    list.selected = 2;
    EXPECT_EQ(list.SelectedText(), "Item 2");
    list.topItem = 2;
    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(list.topItem, 1);
  });
}

TEST(ListBox, MovingWithinThePageRepaintsOnlyTheTwoRows) {
  HeadlessRun run;
  // Filled in by the setup function given to RunWindow below. The script steps are queued first
  // and run inside RunWindow, so the pointer is set by the time they use it.
  ListBox* list = nullptr;
  run.script()
      .Check(
          [&] {
            EXPECT_TRUE(RowShows(2, 3, true));
            list->MoveSelection(kSelectNext);
            // MoveSelection has painted both rows itself, so the list is not left marked for a
            // full repaint. That is why the rows can be checked in this same step.
            EXPECT_FALSE(list->HasFlag(kDirty));
            EXPECT_TRUE(RowShows(2, 3, false));
            EXPECT_TRUE(RowShows(3, 4, true));
          },
          "moved at once")
      .Check(
          [&] {
            // From 4 to 40 the top goes from 1 to 31 and every row changes, so the move marks the
            // list dirty and leaves the old picture up.
            list->MoveSelection(kSelectLast);
            EXPECT_TRUE(list->HasFlag(kDirty));
            EXPECT_TRUE(RowShows(3, 4, true)) << "a new page waits for the repaint pass";
          },
          "moved to another page");
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_EQ(list->topItem, 31);
            for (int row = 0; row < 9; ++row) EXPECT_TRUE(RowShows(row, 31 + row, false));
            EXPECT_TRUE(RowShows(9, 40, true));
            // Rows 10 to 14 hold no item on this page. They showed items 11 to 15 before, so the
            // repaint has to clear them down to the frame.
            EXPECT_TRUE(
                AreaIs(kLeft + 2, kTop + 3 + 12 * 10, kLeft + 148, kTop + 182, activeTheme.Byte(kTextboxColour)));
          },
          "final page painted");
  RunWindow(run, [&](Window& window) {
    list = new ListBox(kLeft, kTop, &window);
    Fill(*list, 40);
    list->selected = 3;
    list->SetFlag(kActive);
  });
}

TEST(ListBox, ShowSelectionSwitchesTheHighlightOfTheSelectedRow) {
  HeadlessRun run;
  ListBox* list = nullptr;
  run.script().Check(
      [&] {
        EXPECT_TRUE(RowShows(1, 2, false)) << "no highlight until Active";
        list->ShowSelection(true);
        EXPECT_TRUE(RowShows(1, 2, true));
        list->ShowSelection(false);
        EXPECT_TRUE(RowShows(1, 2, false));
        EXPECT_TRUE(RowShows(0, 1, false));
      },
      "highlight on and off");
  RunWindow(run, [&](Window& window) {
    list = new ListBox(kLeft, kTop, &window);
    Fill(*list, 5);
    list->selected = 2;
  });
}

// What the handlers set by AddList count. They keep a reference to it, so it has to outlive the
// run; the tests declare it before RunWindow is called.
struct ListFixture {
  ListBox* list = nullptr;
  int clicks = 0;
  int changes = 0;
  int doubleClicks = 0;
};

void AddList(Window& window, ListFixture& f, int count, bool withDoubleClick = true) {
  f.list = new ListBox(kLeft, kTop, &window);
  Fill(*f.list, count);
  f.list->onClick = [&f](View&) { ++f.clicks; };
  f.list->onChange = [&f](View&) { ++f.changes; };
  // Without a handler here a quick second click counts as an ordinary click, which the
  // QuickWithoutHandler case depends on.
  if (withDoubleClick) f.list->onDoubleClick = [&f](View&) { ++f.doubleClicks; };
}

TEST(ListBox, ClickSelectsTheRowAndClicksAfterTheRelease) {
  HeadlessRun run;
  ListFixture f;
  run.script()
      .Press(kRowX, RowY(2))
      .Check(
          [&] {
            // Row 2 of a list whose top is 1 is item 3. The press has already selected it and
            // reported the change, while onClick waits for the button to come up.
            EXPECT_EQ(f.list->selected, 3);
            EXPECT_EQ(f.changes, 1);
            EXPECT_EQ(f.clicks, 0);
            EXPECT_TRUE(RowShows(2, 3, true));
            EXPECT_TRUE(RowShows(0, 1, false));
          },
          "selected while held")
      .Release()
      .Check([&] { EXPECT_EQ(f.clicks, 1); }, "clicked after release");
  RunWindow(run, [&](Window& window) { AddList(window, f, 5); });
}

TEST(ListBox, RightButtonSelectsLikeTheLeft) {
  HeadlessRun run;
  ListFixture f;
  run.script()
      .Press(kRowX, RowY(4), kRightButton)
      .Release()
      .Check(
          [&] {
            EXPECT_EQ(f.list->selected, 5);
            EXPECT_EQ(f.clicks, 1);
          },
          "selected");
  RunWindow(run, [&](Window& window) { AddList(window, f, 5); });
}

struct TimingCase {
  const char* name;
  std::uint32_t gapMs;
  bool withDoubleClick;
  int doubleClicks;
  int clicks;
};

class ListBoxDoubleClickTest : public CaseTest<TimingCase> {};

// Two clicks on the selected first item, gapMs apart.
TEST_P(ListBoxDoubleClickTest, CountsOnlyQuickSecondClicks) {
  const TimingCase& c = GetParam();
  HeadlessRun run;
  ListFixture f;
  run.script().Click(kRowX, RowY(0)).Advance(c.gapMs).Click(kRowX, RowY(0));
  NextTurn(run.script())
      .Check(
          [&] {
            // A double click takes the place of the second click: at 400 ms the first click counts
            // in clicks and the second in doubleClicks, at 600 ms both count in clicks.
            EXPECT_EQ(f.doubleClicks, c.doubleClicks);
            EXPECT_EQ(f.clicks, c.clicks);
            EXPECT_EQ(f.changes, 0);
            EXPECT_EQ(f.list->selected, 1);
          },
          "after the second click");
  RunWindow(run, [&](Window& window) { AddList(window, f, 5, c.withDoubleClick); });
}

INSTANTIATE_TEST_SUITE_P(Timing, ListBoxDoubleClickTest,
                         ::testing::Values(TimingCase{"Quick", 400, true, 1, 1}, TimingCase{"Within", 450, true, 1, 1},
                                           TimingCase{"Slow", 600, true, 0, 2},
                                           TimingCase{"QuickWithoutHandler", 400, false, 0, 2}),
                         CaseName());

TEST(ListBox, ClickAfterADoubleClickIsAFirstClickAgain) {
  HeadlessRun run;
  ListFixture f;
  run.script().Click(kRowX, RowY(0)).Advance(400).Click(kRowX, RowY(0));
  run.script().Check([&] { EXPECT_EQ(f.list->lastClickTime, 0); }, "reset by the double click");
  // Just 200 ms after the second click, so it would make another double click if that click's time
  // had been kept. The cleared time makes it a first click, and clicks goes to 2.
  run.script().Advance(200).Click(kRowX, RowY(0));
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_EQ(f.doubleClicks, 1);
            EXPECT_EQ(f.clicks, 2);
            EXPECT_EQ(f.changes, 0);
          },
          "third click");
  RunWindow(run, [&](Window& window) { AddList(window, f, 5); });
}

TEST(ListBox, ClickBelowTheLastItemKeepsTheSelection) {
  HeadlessRun run;
  ListFixture f;
  run.script()
      .Press(kRowX, RowY(10))
      .Check(
          [&] {
            EXPECT_EQ(f.clicks, 0);
            EXPECT_GT(f.list->lastClickTime, 0);
            EXPECT_TRUE(RowShows(1, 2, true)) << "highlight shown";
          },
          "held below the items");
  run.script().Release().Check(
      [&] {
        EXPECT_EQ(f.list->selected, 2);
        EXPECT_EQ(f.changes, 0);
        EXPECT_EQ(f.clicks, 1);
      },
      "clicked");
  RunWindow(run, [&](Window& window) {
    AddList(window, f, 5);
    f.list->selected = 2;
  });
}

TEST(ListBox, PressOnTheFrameClicksOnEveryPassWhileHeld) {
  HeadlessRun run;
  ListFixture f;
  // x = 101 is on the left frame line, so the heights of rows 2 to 4 select nothing. The press and
  // the two moves give three passes with the button down, one click each, and the release adds
  // none.
  run.script().Press(kLeft + 1, RowY(2)).Move(kLeft + 1, RowY(3)).Move(kLeft + 1, RowY(4)).Release();
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_EQ(f.clicks, 3);
            EXPECT_EQ(f.changes, 0);
            EXPECT_EQ(f.list->selected, 1);
          },
          "one click per pass");
  RunWindow(run, [&](Window& window) { AddList(window, f, 5); });
}

struct FrameCase {
  const char* name;
  int dx;  // from the list's left edge
  int dy;  // from its top edge
  bool onFrame;
};

class ListBoxFrameTest : public CaseTest<FrameCase> {};

// A press on the frame clicks at once; one on the rows waits for the
// release.
TEST_P(ListBoxFrameTest, PressClicksAtOnceOnlyOnTheFrame) {
  const FrameCase& c = GetParam();
  HeadlessRun run;
  ListFixture f;
  run.script().Press(kLeft + c.dx, kTop + c.dy).Check([&] { EXPECT_EQ(f.clicks, c.onFrame ? 1 : 0); }, "held");
  run.script().Release();
  RunWindow(run, [&](Window& window) { AddList(window, f, 40); });
}

INSTANTIATE_TEST_SUITE_P(Edges, ListBoxFrameTest,
                         ::testing::Values(FrameCase{"Left", 1, 30, true}, FrameCase{"FirstColumnInside", 2, 30, false},
                                           FrameCase{"LastColumnInside", 147, 30, false},
                                           FrameCase{"Right", 148, 30, true}, FrameCase{"Top", 50, 2, true},
                                           FrameCase{"FirstRowInside", 50, 3, false},
                                           FrameCase{"LastRowInside", 50, 183, false},
                                           FrameCase{"Bottom", 50, 184, true}),
                         CaseName());

TEST(ListBox, PressBelowTheFifteenthRowOnlyShowsTheSelection) {
  HeadlessRun run;
  ListFixture f;
  // 183 pixels down is row 16, just above the frame's inner bottom line.
  run.script().Click(kRowX, kTop + 183);
  NextTurn(run.script())
      .Check(
          [&] {
            EXPECT_EQ(f.clicks, 0);
            EXPECT_TRUE(f.list->HasFlag(kActive));
            // Unlike a press below the last item of a short list, this one is not recorded as a
            // first click.
            EXPECT_EQ(f.list->lastClickTime, 0);
          },
          "no click");
  RunWindow(run, [&](Window& window) { AddList(window, f, 40); });
}

TEST(ListBox, OneOfItsKeysClicks) {
  HeadlessRun run;
  ListFixture f;
  run.script().Key("\r").Check([&] { EXPECT_EQ(f.clicks, 1); }, "clicked by Enter");
  RunWindow(run, [&](Window& window) {
    AddList(window, f, 5);
    // The list is neither clicked nor made active in this test: a key given to AddKey is enough to
    // call onClick.
    f.list->AddKey("\r");
  });
}

}  // namespace
}  // namespace tarvo::test
