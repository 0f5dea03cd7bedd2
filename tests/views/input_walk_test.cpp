// The input walk inside a running modal loop: who takes a key, who takes a
// click, and what a handler that closes the window cuts short.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/named_case.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/container.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"
#include "views_fixtures.h"

namespace tarvo {
namespace {

using test::ProbeView;

// Where the probes sit on the frameless full-screen window.
constexpr int kFirstX = 100;
constexpr int kSecondX = 200;
constexpr int kProbeY = 100;
constexpr int kInside = 10;  // from a probe's corner to a point on it

class InputWalkTest : public ::testing::Test {
 protected:
  // Builds a frameless full-screen window with build, adds Alt+X to close
  // it, and runs it over the script.
  void RunWindow(const std::function<void(Window&)>& build) {
    run.Run([&] {
      Application app;
      auto window = std::make_unique<Window>(0, 0, nullptr);
      window->frameStyle = kFrameNone;
      window->Resize(639, 349);
      build(*window);
      test::CloseOnKey(*window, ExtendedKey(kScanAltX));
      window->Execute();
    });
  }

  // A probe at x that counts its clicks into *clicks.
  static ProbeView* Probe(Container& home, int x, int* clicks, const char* key = nullptr) {
    auto* probe = new ProbeView("probe", nullptr, &home, static_cast<std::int16_t>(x), kProbeY);
    probe->onClick = [clicks](View&) { ++*clicks; };
    if (key != nullptr) probe->AddKey(key);
    return probe;
  }

  Script& script() { return run.script(); }
  test::HeadlessRun run;
};

// Two views hold Enter; the first in walk order sits in the window itself
// or, to show the walk is depth first, in a container before the second.
struct KeyHolderCase {
  const char* name;
  bool firstInGroup;
  std::function<void(View&)> change;  // to the first holder, or to its group
  int firstClicks;
  int secondClicks;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class SharedKeyTest : public InputWalkTest, public test::WithCases<KeyHolderCase> {};

TEST_P(SharedKeyTest, OnlyTheFirstEnabledHolderFires) {
  const KeyHolderCase& c = GetParam();
  int first = 0;
  int second = 0;
  script().Key("\r").Extended(kScanAltX);
  RunWindow([&](Window& w) {
    Container* group = c.firstInGroup ? new Container(0, 0, &w) : nullptr;
    ProbeView* firstProbe = Probe(group != nullptr ? *group : w, kFirstX, &first, "\r");
    Probe(w, kSecondX, &second, "\r");
    if (c.change) c.change(group != nullptr ? static_cast<View&>(*group) : *firstProbe);
  });
  EXPECT_EQ(first, c.firstClicks);
  EXPECT_EQ(second, c.secondClicks);
}

const auto disable = [](View& v) { v.ClearFlag(kEnabled); };

INSTANTIATE_TEST_SUITE_P(Holders, SharedKeyTest,
                         ::testing::Values(KeyHolderCase{"BothEnabled", false, nullptr, 1, 0},
                                           KeyHolderCase{"FirstDisabled", false, disable, 0, 1},
                                           KeyHolderCase{"FirstInAGroup", true, nullptr, 1, 0},
                                           KeyHolderCase{"FirstInADisabledGroup", true, disable, 0, 1},
                                           KeyHolderCase{"FirstInAHiddenGroup", true,
                                                         [](View& v) { v.SetFlag(kHidden); }, 0, 1}),
                         test::CaseName());

TEST_F(InputWalkTest, AKeyNobodyHoldsIsGoneByTheNextIteration) {
  std::vector<KeyString> seen;
  script().Key("x").Move(5, 5).Move(6, 6).Extended(kScanAltX);
  RunWindow([&](Window& w) {
    auto* probe = new ProbeView("watcher", nullptr, &w);
    w.onClose = [&seen, probe](View&) { seen = probe->keysSeen; };
  });
  EXPECT_EQ(seen, (std::vector<KeyString>{"x", ExtendedKey(kScanAltX)}));
}

struct MouseCase {
  const char* name;
  std::function<void(Script&)> gesture;
  int firstClicks;
  int secondClicks;
};

class MouseGestureTest : public InputWalkTest, public test::WithCases<MouseCase> {};

TEST_P(MouseGestureTest, ClickCountsOnlyWhenReleasedOverTheView) {
  int first = 0;
  int second = 0;
  GetParam().gesture(script());
  script().Extended(kScanAltX);
  RunWindow([&](Window& w) {
    Probe(w, kFirstX, &first)->onClick = [&first](View&) {
      EXPECT_EQ(mouse.buttons, 0) << "the click fires only after every button is up";
      ++first;
    };
    Probe(w, kSecondX, &second);
  });
  EXPECT_EQ(first, GetParam().firstClicks);
  EXPECT_EQ(second, GetParam().secondClicks);
}

constexpr int kOnFirst = kFirstX + kInside;
constexpr int kOnSecond = kSecondX + kInside;
constexpr int kOnRow = kProbeY + kInside;

INSTANTIATE_TEST_SUITE_P(
    Gestures, MouseGestureTest,
    ::testing::Values(
        MouseCase{"PlainClick", [](Script& s) { s.Click(kOnFirst, kOnRow); }, 1, 0},
        MouseCase{"DraggedOffToAnotherView",
                  [](Script& s) { s.Press(kOnFirst, kOnRow).Move(kOnSecond, kOnRow).Release(); }, 0, 0},
        MouseCase{"DraggedOffAndBack",
                  [](Script& s) { s.Press(kOnFirst, kOnRow).Move(kOnSecond, kOnRow).Move(kOnFirst, kOnRow).Release(); },
                  1, 0},
        MouseCase{"RightButtonAlone", [](Script& s) { s.Press(kOnFirst, kOnRow, kRightButton).Release(); }, 0, 0},
        MouseCase{"LeftThenRightReleasedOneByOne",
                  [](Script& s) {
                    s.Press(kOnFirst, kOnRow).Buttons(kLeftButton | kRightButton).Buttons(kRightButton).Release();
                  },
                  1, 0},
        MouseCase{"BothDownFromTheStart",
                  [](Script& s) { s.Press(kOnFirst, kOnRow, kLeftButton | kRightButton).Release(); }, 0, 0},
        MouseCase{"HeldButtonMovedOnto", [](Script& s) { s.Press(10, 10).Move(kOnFirst, kOnRow).Release(); }, 1, 0},
        MouseCase{"ReleasedJustPastTheEdge",
                  [](Script& s) { s.Press(kFirstX + 20, kOnRow).Move(kFirstX + 21, kOnRow).Release(); }, 0, 0}),
    test::CaseName());

TEST_F(InputWalkTest, AWaitForReleaseThatNeverComesFailsTheRun) {
  int clicks = 0;
  script().Press(kOnFirst, kOnRow);
  EXPECT_THROW(RunWindow([&](Window& w) { Probe(w, kFirstX, &clicks); }), ScriptExhausted);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputWalkTest, ShortcutsFireOnKeysWhetherHiddenOrNotButNotWhenDisabled) {
  int hiddenFired = 0;
  int disabledFired = 0;
  int laterProbe = 0;
  script().Key("\t").Key("\r").Extended(kScanAltX);
  RunWindow([&](Window& w) {
    auto* hidden = new Shortcut("\t", &w);
    hidden->SetFlag(kHidden);
    hidden->onClick = [&](View&) { ++hiddenFired; };
    auto* disabled = new Shortcut("\r", &w);
    disabled->ClearFlag(kEnabled);
    disabled->onClick = [&](View&) { ++disabledFired; };
    Probe(w, kFirstX, &laterProbe, "\r");
  });
  EXPECT_EQ(hiddenFired, 1);
  EXPECT_EQ(disabledFired, 0);
  EXPECT_EQ(laterProbe, 1);
}

TEST_F(InputWalkTest, ShortcutIgnoresTheMouseAndTakesExtraKeys) {
  int fired = 0;
  script().Click(0, 0).Extended(kScanDown).Extended(kScanAltX);
  RunWindow([&](Window& w) {
    auto* shortcut = new Shortcut(ExtendedKey(kScanUp), &w);
    shortcut->Resize(50, 50);
    shortcut->AddKey(ExtendedKey(kScanDown));
    shortcut->onClick = [&](View&) { ++fired; };
    EXPECT_EQ(shortcut->frameStyle, kFrameNone);
  });
  EXPECT_EQ(fired, 1);
}

TEST_F(InputWalkTest, AHandlerThatClosesTheWindowEndsTheWalk) {
  std::vector<std::string> journal;
  script().Key("\r");  // nothing after it: the loop must end by itself
  run.Run([&] {
    Application app;
    Window window(0, 0, nullptr);
    auto* first = new ProbeView("first", &journal, &window);
    auto* second = new ProbeView("second", &journal, &window, 30);
    auto* third = new ProbeView("third", &journal, &window, 60);
    second->AddKey("\r");
    third->AddKey("\r");
    first->AddKey("\r");
    first->onClick = [&](View&) {
      third->SetFlag(kDirty);
      window.Close();
    };
    window.onClose = [&](View&) { journal.emplace_back("closed"); };
    window.Execute();
    EXPECT_EQ(second->inputTurns, 0);
    EXPECT_EQ(third->inputTurns, 0);
    EXPECT_EQ(first->inputTurns, 1);
    // The first paint, then the iteration's repaint of the marked view,
    // then the close handler.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third", "third", "closed"}));
  });
}

TEST_F(InputWalkTest, ACountedClickLeavesTheKeyForLaterViews) {
  int clicked = 0;
  int keyed = 0;
  // The key arrives in the same iteration as the press: it is put into the
  // keyboard buffer by the turn of the pump that also presses the button.
  script()
      .Move(kOnFirst, kOnRow)
      .Check([] { CurrentPlatform().keyboard().Push("\r"); }, "type Enter")
      .Buttons(kLeftButton)
      .Release()
      .Extended(kScanAltX);
  RunWindow([&](Window& w) {
    Probe(w, kFirstX, &clicked, "\r");
    Probe(w, kSecondX, &keyed, "\r");
  });
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(keyed, 1);
}

}  // namespace
}  // namespace tarvo
