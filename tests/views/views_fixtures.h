#pragma once
// Small fixtures for the views tests: a view that paints like a plain
// control and records what happens to it, and a live screen without a
// running program for painter and repaint tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/screen_copy.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/container.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/view.h"
#include "tarvo/views/window.h"

namespace tarvo::test {

// A framed, filled view (as plain controls are) that notes its paints,
// input turns and destruction in a shared journal under its name.
class ProbeView : public View {
 public:
  ProbeView(std::string name, std::vector<std::string>* journal, Container* parent, std::int16_t x = 0,
            std::int16_t y = 0, std::uint16_t w = 20, std::uint16_t h = 20)
      : name_(std::move(name)), journal_(journal) {
    this->x = x;
    this->y = y;
    width = w;
    height = h;
    frameStyle = kFrameSunken;
    SetParent(parent);
  }
  ~ProbeView() override {
    if (journal_ != nullptr) journal_->push_back("~" + name_);
  }

  void HandleInput() override {
    ++inputTurns;
    if (!currentKey.empty()) keysSeen.push_back(currentKey);
    View::HandleInput();
  }
  void Draw() override {
    if (HasFlag(kHidden)) return;
    DrawFrame(*this);
    if (journal_ != nullptr) journal_->push_back(name_);
    View::Draw();
  }

  int inputTurns = 0;
  std::vector<KeyString> keysSeen;  // non-empty currentKey at each turn

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

// Clears Dirty on a view and everything below it, as after a full paint.
inline void MarkClean(View& view) {
  view.ClearFlag(kDirty);
  if (!view.IsContainer()) return;
  auto& container = static_cast<Container&>(view);
  for (std::size_t i = 0; i < container.ChildCount(); ++i) MarkClean(container.Child(i));
}

// A shortcut on key that closes window, the way windows under test end.
inline Shortcut* CloseOnKey(Window& window, const KeyString& key) {
  auto* shortcut = new Shortcut(key, &window);
  shortcut->onClick = [&window](View&) { window.Close(); };
  return shortcut;
}

// A current platform with the screen open, the default theme and a shown
// mouse cursor, for tests that paint without running a program.
class LiveScreenTest : public ::testing::Test {
 protected:
  LiveScreenTest() {
    platform_.Initialise(kEgaDriver, kEgaMode640x350, "");
    activeTheme = kDefaultTheme;
    currentKey.clear();
    mouse.Open();
    mouse.Show();
  }
  // Tests change the theme's frame colours; later ones must not see that.
  ~LiveScreenTest() override {
    mouse.Close();
    activeTheme = kDefaultTheme;
  }

  Surface& screen() { return platform_.screen(); }
  // Fills the whole screen with a colour no painter uses here, so that
  // untouched pixels are told apart from painted black.
  void Backdrop(int colour = kMagenta) {
    screen().SetFillStyle(kSolidPattern, colour);
    screen().Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  }

 private:
  HeadlessBackend backend_;
  TempDir drive_;
  Platform platform_{backend_, DriveLayout{drive_.path(), drive_.path(), drive_.path() / "THEMEEDIT"}};
};

}  // namespace tarvo::test
