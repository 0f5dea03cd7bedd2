// The view base: defaults, the repaint marking of every operation,
// geometry, colours and key lists. Nothing here paints.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/named_case.h"
#include "tarvo/core/input.h"
#include "tarvo/views/container.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/view.h"
#include "tarvo/views/window.h"
#include "views_fixtures.h"

namespace tarvo {
namespace {

using test::MarkClean;

// A parent with one attached child, both clean.
struct Family {
  Family() : child(new View) {
    child->SetParent(&parent);
    // Must come after SetParent, because attaching marks the child for repainting and a test would
    // then start from a dirty child.
    MarkClean(parent);
  }
  Container parent{0, 0, nullptr};
  // Not owned here. The parent destroys its children, so deleting this pointer as well would free
  // the view twice.
  View* child;
};

TEST(ViewTest, NewViewIsEnabledDirtyBlackOnWhiteAndBare) {
  View view;
  EXPECT_TRUE(view.HasFlag(kEnabled));
  EXPECT_TRUE(view.HasFlag(kDirty));
  EXPECT_FALSE(view.HasFlag(kHidden));
  EXPECT_FALSE(view.HasFlag(kActive));
  // Pins the raw byte: bits 0 and 4 are set and no others, so a flag added with a default of on
  // would be noticed even if nothing above asks for it.
  EXPECT_EQ(view.flags, 0b10001);
  EXPECT_EQ(view.textColor, 0);
  EXPECT_EQ(view.backColor, 15);
  EXPECT_EQ(view.x, 0);
  EXPECT_EQ(view.y, 0);
  EXPECT_EQ(view.width, 0);
  EXPECT_EQ(view.height, 0);
  EXPECT_EQ(view.frameStyle, 0);
  EXPECT_EQ(view.transparent, 0);
  EXPECT_TRUE(view.keys.empty());
  EXPECT_FALSE(view.onClick);
  EXPECT_FALSE(view.onPaint);
  EXPECT_EQ(view.parent, nullptr);
}

TEST(ViewTest, AttachingAppendsInCreationOrderAndMarksTheChild) {
  Container parent(0, 0, nullptr);
  auto* first = new View;
  first->SetParent(&parent);
  // A new view starts out dirty, so the first child is cleaned here; otherwise the check that
  // attaching the second leaves it alone could not hold.
  MarkClean(*first);
  auto* second = new View;
  second->SetParent(&parent);
  ASSERT_EQ(parent.ChildCount(), 2u);
  EXPECT_EQ(&parent.Child(0), first);
  EXPECT_EQ(&parent.Child(1), second);
  EXPECT_EQ(second->parent, &parent);
  EXPECT_FALSE(first->HasFlag(kDirty));
  EXPECT_TRUE(second->HasFlag(kDirty));
}

TEST(ViewTest, AnAttachedViewCannotBeAttachedAgain) {
  Container first(0, 0, nullptr);
  Container second(0, 0, nullptr);
  auto* view = new View;
  view->SetParent(&first);
  // A refused attachment must change nothing: the old link stays, and the counts at the end show
  // that neither list gained an entry. Naming the present parent again is refused as well, which
  // keeps a child from being listed twice.
  EXPECT_THROW(view->SetParent(&second), std::logic_error);
  EXPECT_EQ(view->parent, &first);
  EXPECT_THROW(view->SetParent(&first), std::logic_error);
  view->SetParent(nullptr);  // only the link goes; first still owns it
  EXPECT_EQ(view->parent, nullptr);
  // Clearing the link does not make the view free to move. The first container still has it in its
  // list, and a second owner would mean two containers destroying the same view.
  EXPECT_THROW(view->SetParent(&second), std::logic_error);
  EXPECT_EQ(first.ChildCount(), 1u);
  EXPECT_EQ(second.ChildCount(), 0u);
}

// One operation on a child and the marks it may leave. The prepare step may be nullptr, which
// gives an empty function that the test skips.
struct FlagCase {
  const char* name;
  std::function<void(View&)> prepare;  // before both are marked clean
  std::function<void(View&)> act;
  bool childDirty;
  bool parentDirty;
  // The complete flag byte expected afterwards, with only the dirty bit masked out, so an
  // operation that disturbs an unrelated flag is caught too.
  std::uint8_t childFlagsWithoutDirty;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class FlagMarkingTest : public test::CaseTest<FlagCase> {};

TEST_P(FlagMarkingTest, MarksExactlyWhoMustRepaint) {
  const FlagCase& c = GetParam();
  Family family;
  if (c.prepare) c.prepare(*family.child);
  // Preparation leaves marks of its own: hiding the child dirties it and the parent. They are
  // wiped here so that only the marks of the operation under test are counted.
  MarkClean(family.parent);
  c.act(*family.child);
  EXPECT_EQ(family.child->HasFlag(kDirty), c.childDirty);
  EXPECT_EQ(family.parent.HasFlag(kDirty), c.parentDirty);
  EXPECT_EQ(family.child->flags & ~(1 << kDirty), c.childFlagsWithoutDirty);
}

const auto hide = [](View& v) { v.SetFlag(kHidden); };
// The flag constants are bit numbers, not masks, so they must be shifted before they can be
// combined or compared with the byte.
constexpr std::uint8_t kEnabledBit = 1 << kEnabled;
constexpr std::uint8_t kHiddenBit = 1 << kHidden;
constexpr std::uint8_t kActiveBit = 1 << kActive;

// The parent is marked when a visible child is hidden, moved, resized or centred, since the ground
// it covered may need repainting; showing it, recolouring it or changing another flag concerns the
// child alone. Flag 9 does not fit the byte: 1 << 9 is 512, so setting it stores nothing yet still
// marks the child, while clearing it finds nothing set. The colours 15 and 0 differ from the
// defaults, which makes them real changes.
INSTANTIATE_TEST_SUITE_P(
    Flags, FlagMarkingTest,
    ::testing::Values(
        FlagCase{"HidingVisibleChildMarksBoth", nullptr, hide, true, true, kEnabledBit | kHiddenBit},
        FlagCase{"HidingHiddenChildChangesNothing", hide, hide, false, false, kEnabledBit | kHiddenBit},
        FlagCase{"ShowingMarksOnlyTheChild", hide, [](View& v) { v.ClearFlag(kHidden); }, true, false, kEnabledBit},
        FlagCase{"ClearingDirtyLeavesItClear", nullptr, [](View& v) { v.ClearFlag(kDirty); }, false, false,
                 kEnabledBit},
        FlagCase{"SettingActiveMarksOnlyTheChild", nullptr, [](View& v) { v.SetFlag(kActive); }, true, false,
                 kEnabledBit | kActiveBit},
        FlagCase{"SettingSetFlagChangesNothing", nullptr, [](View& v) { v.SetFlag(kEnabled); }, false, false,
                 kEnabledBit},
        FlagCase{"ClearingClearFlagChangesNothing", nullptr, [](View& v) { v.ClearFlag(kActive); }, false, false,
                 kEnabledBit},
        FlagCase{"DisablingMarksTheChild", nullptr, [](View& v) { v.ClearFlag(kEnabled); }, true, false, 0},
        FlagCase{"FlagAboveSevenOnlyMarks", nullptr, [](View& v) { v.SetFlag(9); }, true, false, kEnabledBit},
        FlagCase{"ClearingFlagAboveSevenDoesNothing", nullptr, [](View& v) { v.ClearFlag(9); }, false, false,
                 kEnabledBit},
        FlagCase{"MovingVisibleChildMarksBoth", nullptr, [](View& v) { v.MoveTo(5, 6); }, true, true, kEnabledBit},
        FlagCase{"MovingHiddenChildSparesParent", hide, [](View& v) { v.MoveTo(5, 6); }, true, false,
                 kEnabledBit | kHiddenBit},
        FlagCase{"ResizingMarksBoth", nullptr, [](View& v) { v.Resize(3, 4); }, true, true, kEnabledBit},
        FlagCase{"CenteringWithUnknownModeStillMarks", nullptr, [](View& v) { v.Center(static_cast<CentreMode>(3)); },
                 true, true, kEnabledBit},
        FlagCase{"NewTextColourMarksOnlyTheChild", nullptr, [](View& v) { v.SetTextColor(15); }, true, false,
                 kEnabledBit},
        FlagCase{"NewBackColourMarksOnlyTheChild", nullptr, [](View& v) { v.SetBackColor(0); }, true, false,
                 kEnabledBit},
        FlagCase{"ColourAboveFifteenIsIgnored", nullptr, [](View& v) { v.SetBackColor(16); }, false, false,
                 kEnabledBit}),
    test::CaseName());

TEST(ViewTest, ColourSettersStoreOnlyPaletteColours) {
  View view;
  view.SetTextColor(15);
  // An index above 15 is dropped without an error and the old colour stays. That is why 16 and 200
  // leave both colours at 15 below.
  view.SetBackColor(16);
  view.SetTextColor(200);
  EXPECT_EQ(view.textColor, 15);
  EXPECT_EQ(view.backColor, 15);
  // Zero is a valid colour and must be stored. It does not mean "leave as it is", as a zero side
  // does for Resize.
  view.SetBackColor(0);
  EXPECT_EQ(view.backColor, 0);
}

TEST(ViewTest, ResizeKeepsASideGivenAsZero) {
  View view;
  view.Resize(40, 20);
  // Each side is judged by itself: the width keeps its 40 while the height still takes the new 30.
  view.Resize(0, 30);
  EXPECT_EQ(view.width, 40);
  EXPECT_EQ(view.height, 30);
  view.Resize(50, 0);
  EXPECT_EQ(view.width, 50);
  EXPECT_EQ(view.height, 30);
}

struct CenterCase {
  const char* name;
  std::uint16_t parentWidth;  // 0: no parent
  std::uint16_t parentHeight;
  std::uint16_t width;
  std::uint16_t height;
  CentreMode mode;
  // Expected position. Every case starts from (7, 8), so a 7 in x or an 8 in y means that the axis
  // was left alone.
  std::int16_t x;
  std::int16_t y;
};

class CenterTest : public test::CaseTest<CenterCase> {};

TEST_P(CenterTest, PlacesWithinTheParentsOuterSize) {
  const CenterCase& c = GetParam();
  // Owns the view only in the case without a parent. With a parent the container owns it, so the
  // plain pointer below must not be deleted in either case.
  std::unique_ptr<View> alone;
  Container parent(0, 0, nullptr);
  View* view;
  if (c.parentWidth == 0) {
    alone = std::make_unique<View>();
    view = alone.get();
  } else {
    parent.width = c.parentWidth;
    parent.height = c.parentHeight;
    view = new View;
    view->SetParent(&parent);
  }
  view->x = 7;
  view->y = 8;
  view->width = c.width;
  view->height = c.height;
  view->Center(c.mode);
  EXPECT_EQ(view->x, c.x);
  EXPECT_EQ(view->y, c.y);
}

// Each centred axis is (outer - own) / 2 in whole numbers. Without a parent the results are those
// of an outer size of 639 by 349: (639 - 100) / 2 = 269 and (349 - 50) / 2 = 149. The dialog gives
// (270 - 92) / 2 = 89 and (100 - 22) / 2 = 39. A child wider than its parent gives (100 - 105) / 2
// = -2, so the difference must be signed and rounding down to -3 would be wrong.
INSTANTIATE_TEST_SUITE_P(
    Modes, CenterTest,
    ::testing::Values(CenterCase{"BothOnTheScreen", 0, 0, 100, 50, kCentreBoth, 269, 149},
                      CenterCase{"HorizontallyOnly", 0, 0, 100, 50, kCentreAcross, 269, 8},
                      CenterCase{"VerticallyOnly", 0, 0, 100, 50, kCentreDown, 7, 149},
                      CenterCase{"UnknownModeMovesNothing", 0, 0, 100, 50, static_cast<CentreMode>(3), 7, 8},
                      CenterCase{"ButtonInDialog", 270, 100, 92, 22, kCentreBoth, 89, 39},
                      CenterCase{"WiderThanParentTruncatesTowardZero", 100, 100, 105, 20, kCentreAcross, -2, 8},
                      CenterCase{"OddDifference", 101, 100, 50, 20, kCentreAcross, 25, 8}),
    test::CaseName());

TEST(ViewTest, CentredButtonSitsFurtherInByTheWindowBorder) {
  Window dialog(40, 0, nullptr);
  dialog.width = 270;
  auto* button = new View;
  button->width = 92;
  button->SetParent(&dialog);
  button->Center(kCentreAcross);
  EXPECT_EQ(button->x, 89);
  // Centring uses the window's outer width, but a child's position counts from inside the border.
  // The button therefore appears at 89 + 6 = 95 from the window's left edge, and code that places
  // things by eye must allow for that shift.
  EXPECT_EQ(button->GetOrigin().x - dialog.x, 95);
}

TEST(ViewTest, OriginAddsEachParentsPositionAndBorder) {
  Window window(100, 50, nullptr);
  auto* direct = new View;
  direct->SetParent(&window);
  EXPECT_EQ(direct->GetOrigin(), (ScreenPoint{106, 56}));

  auto* group = new Container(10, 20, &window);
  group->frameStyle = kFrameEtched;
  auto* nested = new View;
  nested->MoveTo(3, 4);
  nested->SetParent(group);
  // Two levels add up: the window's position and 6-pixel border, then the group's position and the
  // 2 pixels of its etched frame, then the view's own offset. That makes (121, 82).
  EXPECT_EQ(nested->GetOrigin(), (ScreenPoint{100 + 6 + 10 + 2 + 3, 50 + 6 + 20 + 2 + 4}));
}

struct MouseCase {
  const char* name;
  std::int16_t mouseX;
  std::int16_t mouseY;
  bool over;
};

class MouseOverTest : public test::CaseTest<MouseCase> {
 protected:
  // The mouse is shared by the whole program, so a position left behind here would reach whatever
  // test runs next.
  void TearDown() override { mouse.x = mouse.y = 0; }
};

TEST_P(MouseOverTest, IncludesBothEdgesAndWorksLeftOfTheScreen) {
  // A parentless view 10 x 5 at (0, 0), and one reaching in from x = -20.
  View atOrigin;
  atOrigin.width = 10;
  atOrigin.height = 5;
  // Its right edge is -20 + 30 = 10, the same as the other view's, so one expected answer serves
  // both. Arithmetic without a sign would turn -20 into a large number and miss the pointer.
  View offScreen;
  offScreen.MoveTo(-20, 0);
  offScreen.width = 30;
  offScreen.height = 5;
  mouse.x = GetParam().mouseX;
  mouse.y = GetParam().mouseY;
  EXPECT_EQ(atOrigin.MouseOver(), GetParam().over);
  EXPECT_EQ(offScreen.MouseOver(), GetParam().over);
}

// Both far edges count as inside, as they do when a frame is painted: a width of 10 covers columns
// 0 to 10, and 11 is the first one out.
INSTANTIATE_TEST_SUITE_P(Edges, MouseOverTest,
                         ::testing::Values(MouseCase{"TopLeftCorner", 0, 0, true}, MouseCase{"RightEdge", 10, 0, true},
                                           MouseCase{"BottomEdge", 5, 5, true},
                                           MouseCase{"PastTheRightEdge", 11, 0, false},
                                           MouseCase{"BelowTheBottomEdge", 0, 6, false},
                                           MouseCase{"BottomRightCorner", 10, 5, true},
                                           MouseCase{"PastTheBottomRightCorner", 11, 6, false}),
                         test::CaseName());

TEST(ViewTest, AddKeyPutsTheNewestFirstAndIgnoresOtherLengths) {
  View view;
  view.AddKey("\r");
  view.AddKey(ExtendedKey(kScanAltX));
  // The empty and the three-character string are dropped silently; the list then holds just the
  // two real keys, the later one in front.
  view.AddKey("");
  view.AddKey("abc");
  const std::vector<KeyString> keys(view.keys.begin(), view.keys.end());
  EXPECT_EQ(keys, (std::vector<KeyString>{ExtendedKey(kScanAltX), "\r"}));
}

class KeyMatchesTest : public ::testing::Test {
 protected:
  KeyMatchesTest() {
    view.AddKey("\r");
    view.AddKey(ExtendedKey(kScanAltS));
  }
  // The held key is shared state too. A test that ends with a key still unconsumed would otherwise
  // hand it to the next one.
  void TearDown() override { currentKey.clear(); }
  View view;
};

TEST_F(KeyMatchesTest, AHeldKeyIsTakenAndConsumed) {
  for (const KeyString& key : {KeyString("\r"), ExtendedKey(kScanAltS)}) {
    currentKey = key;
    EXPECT_TRUE(view.KeyMatches());
    // Taking a key empties it, so one press cannot be answered by two views. Both keys are tried
    // because they stand at different places in the list.
    EXPECT_TRUE(currentKey.empty());
  }
}

TEST_F(KeyMatchesTest, OtherKeysAndNoKeyAreLeftAlone) {
  // The scan code alone, a plain letter, a key with the right first byte.
  for (const KeyString& key :
       {KeyString(1, static_cast<char>(kScanAltS)), KeyString("s"), ExtendedKey(kScanAltX), KeyString("\r\r")}) {
    currentKey = key;
    EXPECT_FALSE(view.KeyMatches());
    // A key that is not taken has to survive unchanged, so that another view can still be asked
    // about it.
    EXPECT_EQ(currentKey, key);
  }
  currentKey.clear();
  EXPECT_FALSE(view.KeyMatches());
}

TEST_F(KeyMatchesTest, ADisabledViewTakesNoKeyButAHiddenOneDoes) {
  view.ClearFlag(kEnabled);
  currentKey = "\r";
  EXPECT_FALSE(view.KeyMatches());
  EXPECT_EQ(currentKey, "\r");
  view.SetFlag(kEnabled);
  view.SetFlag(kHidden);
  // The return is still held from the refused attempt above, so it need not be set again. Being
  // hidden does not stop a view from taking keys; only being disabled does.
  EXPECT_TRUE(view.KeyMatches());
}

TEST(ViewTest, ClickCallsTheHandlerWithTheSender) {
  View view;
  // Calling an empty std::function throws, so Click has to test for a handler first.
  view.Click();  // no handler: nothing
  View* sender = nullptr;
  view.onClick = [&](View& v) { sender = &v; };
  view.Click();
  EXPECT_EQ(sender, &view);
}

TEST(ViewTest, AHandlerMayReplaceItselfWhileRunning) {
  View view;
  int calls = 0;
  view.onClick = [&](View& v) {
    ++calls;
    // This destroys the function stored in the view while its body is still running, so Click must
    // not rely on that member lasting through the call. The second Click then finds no handler and
    // the count stays at 1.
    v.onClick = nullptr;
  };
  view.Click();
  view.Click();
  EXPECT_EQ(calls, 1);
}

// Notes, as it goes, whether its parent was already marked by the children
// destroyed before it.
class WitnessView : public View {
 public:
  // Attaches itself, which hands ownership to the parent; that is why the tests can create these
  // views with a bare new and drop the pointer. The journal must outlive the parent, so it is
  // declared first.
  WitnessView(std::vector<std::string>* journal, std::string name, Container* parent)
      : journal_(journal), name_(std::move(name)) {
    SetParent(parent);
  }
  // Runs before the base destructor, so the view's own mark on the parent is not there yet and the
  // entry shows only what earlier siblings left. It reads the parent link, so a witness must still
  // be attached when it dies.
  ~WitnessView() override { journal_->push_back(name_ + (parent->HasFlag(kDirty) ? " sees dirty" : " sees clean")); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

TEST(ViewTest, ContainerDestroysChildrenInListOrderAndVisibleOnesMarkIt) {
  std::vector<std::string> journal;
  {
    auto parent = std::make_unique<Container>(0, 0, nullptr);
    new WitnessView(&journal, "A", parent.get());
    auto* hidden = new WitnessView(&journal, "B", parent.get());
    hidden->SetFlag(kHidden);
    new WitnessView(&journal, "C", parent.get());
    new WitnessView(&journal, "D", parent.get());
    // Attaching and hiding have left their own marks. Without this the container could already be
    // dirty when A looks.
    MarkClean(*parent);
    parent.reset();
  }
  // Each looks before its own mark: A finds the container clean, all after
  // it find A's mark, in creation order.
  EXPECT_EQ(journal, (std::vector<std::string>{"A sees clean", "B sees dirty", "C sees dirty", "D sees dirty"}));
}

// Views whose constructors fail once they are attached: a container after
// building a child of its own, and a plain view.
class FailingContainer : public Container {
 public:
  FailingContainer(std::vector<std::string>* journal, Container* parent) : Container(0, 0, parent) {
    new WitnessView(journal, "inner", this);
    // The Container base is complete by now, so its destructor still runs and must both destroy
    // the inner child and take this container off its parent's list. The destructor of the class
    // itself does not run.
    throw std::runtime_error("no room for the second child");
  }
};

class FailingView : public View {
 public:
  explicit FailingView(Container* parent) {
    SetParent(parent);
    // Here only the View base is complete, so the cleanup after a failed attachment cannot be left
    // to Container alone.
    throw std::runtime_error("failed after attaching");
  }
};

TEST(ViewTest, AViewWhoseConstructionFailsLeavesItsParentAsItWas) {
  std::vector<std::string> journal;
  auto parent = std::make_unique<Container>(0, 0, nullptr);
  auto* first = new View;
  first->SetParent(parent.get());
  // The inner child reports dirty because its parent is the container being built, which is new
  // and has never been cleaned. The outer parent plays no part in that entry.
  EXPECT_THROW(new FailingContainer(&journal, parent.get()), std::runtime_error);
  EXPECT_THROW(new FailingView(parent.get()), std::runtime_error);
  auto* last = new View;
  last->SetParent(parent.get());
  // Stops the test if the count is wrong, since the lines below reach for the child at index 1.
  ASSERT_EQ(parent->ChildCount(), 2u);
  EXPECT_EQ(&parent->Child(0), first);
  EXPECT_EQ(&parent->Child(1), last);
  // The failed container's own child went with it, once.
  EXPECT_EQ(journal, std::vector<std::string>{"inner sees dirty"});
  // Destroying the parent now frees each remaining child once; a failed
  // view still on its list would be freed twice here.
  parent.reset();
}

TEST(ViewTest, HiddenChildLeavesItsContainerClean) {
  std::vector<std::string> journal;
  auto parent = std::make_unique<Container>(0, 0, nullptr);
  auto* hidden = new WitnessView(&journal, "A", parent.get());
  // Hiding has to come before MarkClean, because it marks the parent itself. A then goes without
  // leaving a mark, which B, looking before its own, confirms by finding the container clean.
  hidden->SetFlag(kHidden);
  new WitnessView(&journal, "B", parent.get());
  MarkClean(*parent);
  parent.reset();
  EXPECT_EQ(journal, (std::vector<std::string>{"A sees clean", "B sees clean"}));
}

}  // namespace
}  // namespace tarvo
