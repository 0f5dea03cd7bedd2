// Containers: child order, the bar, the client area and the repaint pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/views/container.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/window.h"
#include "views_fixtures.h"

namespace tarvo {
namespace {

using Journal = std::vector<std::string>;
using test::MarkClean;
using test::ProbeView;
using test::ScreenCopy;

// Without a frame the client area is the whole box. The window's frame takes 6 pixels from each
// side: 100 + 6 = 106, 50 + 6 = 56, 320 - 12 = 308 and 175 - 12 = 163.
TEST(ContainerTest, DefaultsAndClientArea) {
  Container plain(3, 4, nullptr);
  EXPECT_EQ(plain.width, 320);
  EXPECT_EQ(plain.height, 175);
  EXPECT_EQ(plain.frameStyle, kFrameNone);
  EXPECT_EQ(plain.backColor, 15);
  EXPECT_TRUE(plain.IsContainer());
  EXPECT_EQ(plain.GetClientArea(), (ScreenRect{3, 4, 320, 175}));

  activeTheme = kDefaultTheme;
  // The theme is global and the window takes its colours from it when constructed, so the change
  // comes first. It is undone at the end so that later tests see the default again.
  activeTheme[kWindowTextColour] = kYellow;
  Window window(100, 50, nullptr);
  EXPECT_EQ(window.frameStyle, kFrameWindow);
  EXPECT_EQ(window.textColor, kYellow);
  EXPECT_EQ(window.backColor, kDefaultTheme[kWindowColour]);
  EXPECT_EQ(window.GetClientArea(), (ScreenRect{106, 56, 308, 163}));
  EXPECT_FALSE(View().IsContainer());
  activeTheme = kDefaultTheme;
}

TEST(ContainerTest, BarSpansTheParentsInnerWidth) {
  activeTheme = kDefaultTheme;
  Window window(100, 50, nullptr);
  // A child made with new belongs to its parent, which deletes it; the test must not.
  auto* bar = new Container(kBar, &window);
  // 308 is the window's 320 less 6 pixels of frame on both sides, and the bar's origin is the
  // corner of that same client area.
  EXPECT_EQ(bar->width, 308);
  EXPECT_EQ(bar->height, 28);
  EXPECT_EQ(bar->frameStyle, kFrameBottomEdge);
  EXPECT_EQ(bar->textColor, kDefaultTheme[kWindowTextColour]);
  EXPECT_EQ(bar->backColor, kDefaultTheme[kWindowColour]);
  EXPECT_EQ(bar->GetOrigin(), (ScreenPoint{106, 56}));

  Container mainWindow(0, 0, nullptr);
  // The bar takes its width at construction, so the parent's must be set before. With no frame to
  // subtract, all 639 pixels are passed on.
  mainWindow.width = 639;
  EXPECT_EQ((new Container(kBar, &mainWindow))->width, 639);

  const Container alone(kBar, nullptr);
  // With no parent to measure, the bar falls back to a width of 100.
  EXPECT_EQ(alone.width, 100);
}

TEST(ContainerTest, ToolBarIsMadeOnceAndShownAgain) {
  Window window(0, 0, nullptr);
  Container& bar = window.ToolBar();
  EXPECT_EQ(window.bar, &bar);
  EXPECT_EQ(window.ChildCount(), 1u);
  bar.SetFlag(kHidden);
  // Hiding a child marks its parent dirty, so the mark is cleared here; otherwise the last check
  // would pass even if showing the bar again asked for no repaint.
  MarkClean(window);
  EXPECT_EQ(&window.ToolBar(), &bar);
  EXPECT_EQ(window.ChildCount(), 1u);
  EXPECT_FALSE(bar.HasFlag(kHidden));
  EXPECT_TRUE(window.HasFlag(kDirty));
}

// The window lists A, the bar and D in that order, and the bar lists B and C. The expected
// journals follow this tree depth first.
class RefreshTest : public test::LiveScreenTest {
 protected:
  // A window holding A, a bar with B and C, and D; everything clean and on
  // screen, with a journal of paints.
  RefreshTest() {
    window = std::make_unique<Window>(50, 40, nullptr);
    a = new ProbeView("A", &journal, window.get(), 10, 40);
    bar = &window->ToolBar();
    b = new ProbeView("B", &journal, bar, 4, 4);
    c = new ProbeView("C", &journal, bar, 30, 4);
    d = new ProbeView("D", &journal, window.get(), 40, 40);
    // The window and the bar are not probes and write nothing to the journal themselves, so hooks
    // do it for them.
    window->onPaint = [this](View&) { journal.push_back("window"); };
    bar->onPaint = [this](View&) { journal.push_back("bar"); };
    window->Draw();
    journal.clear();
  }

  // The journal is declared before the window so that it is destroyed after it: the probes still
  // write their "~" entries while the window is torn down.
  Journal journal;
  std::unique_ptr<Window> window;
  // These pointers do not own anything. The window deletes the views, so none may be used after
  // window.reset().
  Container* bar;
  ProbeView* a;
  ProbeView* b;
  ProbeView* c;
  ProbeView* d;
};

TEST_F(RefreshTest, FullPaintGoesInListOrderAndTearDownToo) {
  window->SetFlag(kDirty);
  window->Refresh();
  EXPECT_EQ(journal, (Journal{"window", "A", "bar", "B", "C", "D"}));
  journal.clear();
  window.reset();
  EXPECT_EQ(journal, (Journal{"~A", "~B", "~C", "~D"}));
}

TEST_F(RefreshTest, NothingDirtyPaintsNothing) {
  const auto before = ScreenCopy();
  window->Refresh();
  EXPECT_TRUE(journal.empty());
  // The journal knows only about reported paints; comparing the pixels also catches drawing that
  // no hook reports.
  EXPECT_EQ(ScreenCopy(), before);
}

// The pass must go down through the clean window and the clean bar to reach C, without painting
// either.
TEST_F(RefreshTest, OnlyTheDirtyGrandchildIsPainted) {
  c->SetFlag(kDirty);
  window->Refresh();
  EXPECT_EQ(journal, (Journal{"C"}));
  EXPECT_FALSE(c->HasFlag(kDirty));
}

TEST_F(RefreshTest, DirtyViewsAtSeveralLevelsArePaintedOnceEach) {
  // The flags are set in reverse order to show that painting follows the tree and not the order of
  // marking.
  d->SetFlag(kDirty);
  b->SetFlag(kDirty);
  a->SetFlag(kDirty);
  window->Refresh();
  EXPECT_EQ(journal, (Journal{"A", "B", "D"}));
}

TEST_F(RefreshTest, DirtyContainerPaintsItsWholeSubtreeOnce) {
  bar->SetFlag(kDirty);
  // C is marked as well, but painting the bar already covers it and clears its mark, so it must
  // not appear twice.
  c->SetFlag(kDirty);
  window->Refresh();
  EXPECT_EQ(journal, (Journal{"bar", "B", "C"}));

  journal.clear();
  window->SetFlag(kDirty);
  a->SetFlag(kDirty);
  window->Refresh();
  EXPECT_EQ(journal, (Journal{"window", "A", "bar", "B", "C", "D"}));
}

TEST_F(RefreshTest, HidingRepaintsTheParentWithoutTheChild) {
  const ScreenPoint where = a->GetOrigin();
  EXPECT_EQ(screen().Pixel(where.x, where.y), kBlack);  // the sunken bevel
  // Setting the flag also marks the window dirty, which is why everything but A is painted and the
  // background covers the place where A was.
  a->SetFlag(kHidden);
  window->Refresh();
  EXPECT_EQ(journal, (Journal{"window", "bar", "B", "C", "D"}));
  EXPECT_EQ(screen().Pixel(where.x, where.y), window->backColor);
  EXPECT_TRUE(a->HasFlag(kDirty));  // skipped, so still asking
}

TEST_F(RefreshTest, AHiddenChildIsSkippedWithItsSubtree) {
  for (const bool barDirty : {false, true}) {
    bar->SetFlag(kHidden);
    // This takes back the repaint that hiding asks of the window, so an empty journal shows that
    // the hidden bar stopped the pass, both when it is clean over a dirty B and when it is dirty
    // itself.
    MarkClean(*window);
    if (barDirty) bar->SetFlag(kDirty);
    b->SetFlag(kDirty);
    window->Refresh();
    EXPECT_TRUE(journal.empty()) << "bar dirty: " << barDirty;
    EXPECT_TRUE(b->HasFlag(kDirty));
  }
}

TEST_F(RefreshTest, CursorIsHiddenForEveryPaintAndShownAfter) {
  int paints = 0;
  const auto expectHidden = [&paints](View&) {
    ++paints;
    EXPECT_EQ(mouse.visible, 0);
    EXPECT_FALSE(CurrentPlatform().mouseDriver().CursorShown());
  };
  for (View* view : std::initializer_list<View*>{a, b, c, d, bar, window.get()}) view->onPaint = expectHidden;

  const std::vector<std::vector<View*>> passes{{a}, {c}, {b, d}, {bar}, {window.get()}, {a, bar, d}};
  for (const auto& dirty : passes) {
    for (View* view : dirty) view->SetFlag(kDirty);
    window->Refresh();
    EXPECT_EQ(mouse.visible, 1);
    EXPECT_TRUE(CurrentPlatform().mouseDriver().CursorShown());
  }
  // The terms follow the passes: A; C; B and D; the bar with B and C; all six views; then A, the
  // bar with B and C, and D.
  EXPECT_EQ(paints, 1 + 1 + 2 + 3 + 6 + 5);
}

TEST_F(RefreshTest, ANestedPassLeavesTheCursorHiddenForTheOuterLevel) {
  std::vector<int> visibleWhilePainting;
  const auto note = [&](View&) { visibleWhilePainting.push_back(mouse.visible); };
  a->onPaint = note;
  c->onPaint = note;
  // D comes after the bar in the list, so it would record 1 if the bar's pass showed the cursor on
  // leaving.
  d->onPaint = note;
  a->SetFlag(kDirty);
  c->SetFlag(kDirty);
  d->SetFlag(kDirty);
  window->Refresh();
  // The window level hides once, for A; the bar's pass finds the cursor
  // hidden already and leaves it so, and D is still painted without it.
  EXPECT_EQ(visibleWhilePainting, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(mouse.visible, 1);
  EXPECT_TRUE(CurrentPlatform().mouseDriver().CursorShown());
}

}  // namespace
}  // namespace tarvo
