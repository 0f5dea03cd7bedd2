// Windows: saving and restoring what they cover, and the modal loop run end
// to end with a nested dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "tarvo/core/application.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/window.h"
#include "views_fixtures.h"

namespace tarvo {
namespace {

using test::CloseOnKey;
using test::ProbeView;
using test::ScreenCopy;
using test::ScreenPixels;

// Every pixel different from its neighbours, so a misplaced restore shows.
void PaintPattern(Surface& screen) {
  // A step right adds 7 and a step down adds 3 modulo 16, so (1, 0) is 7, (0, 1) is 3 and (1, 1)
  // is 10. Only a shift whose 7 * dx + 3 * dy is a multiple of 16, such as 1 right and 3 down,
  // would go unnoticed.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) screen.PutPixel(x, y, (x * 7 + y * 3) % 16);
  }
}

// The base constructor has opened the screen and shown the mouse before this one paints, so each
// test starts with the pattern in place.
class BackgroundTest : public test::LiveScreenTest {
 protected:
  BackgroundTest() { PaintPattern(screen()); }
};

TEST_F(BackgroundTest, PartlyOffScreenWindowSavesAndRestoresItsVisiblePart) {
  const auto before = ScreenCopy();
  Window window(-10, 20, nullptr);
  window.SaveBackground();
  window.Draw();
  // The size expected is that of the visible part alone: the right edge is -10 + 320 = 310 and the
  // bottom edge 20 + 175 = 195, while the ten columns left of the screen are cut off.
  EXPECT_EQ(window.savedSize, Surface::ImageSize(0, 20, 310, 195));
  ASSERT_EQ(window.savedImage.size(), window.savedSize);
  // The image begins with two little-endian words, each an extent less one. 310 is 0x0136, so the
  // first byte is 0x36 and the second 0x01; the height word is 195 - 20 = 175.
  EXPECT_EQ(window.savedImage[0] | window.savedImage[1] << 8, 310);  // width - 1 from x = 0
  EXPECT_EQ(window.savedImage[2] | window.savedImage[3] << 8, 175);
  // Without a visible change here, the comparison after the restore would hold even if nothing had
  // been restored.
  EXPECT_NE(ScreenCopy(), before);

  window.RestoreBackground();
  EXPECT_EQ(ScreenCopy(), before);
  EXPECT_TRUE(window.savedImage.empty());
  EXPECT_EQ(window.savedSize, 0);
  // The fixture showed the cursor once, so every hide during saving, painting and restoring must
  // have been matched by a show.
  EXPECT_EQ(mouse.visible, 1);
}

TEST_F(BackgroundTest, WindowOverTheBottomRightCornerIsClampedThere) {
  const auto before = ScreenCopy();
  Window window(500, 300, nullptr);
  window.SaveBackground();
  window.Draw();
  // Unclamped, the window would reach 500 + 320 = 820 and 300 + 175 = 475; the 640 x 350 screen
  // ends at 639 and 349.
  EXPECT_EQ(window.savedSize, Surface::ImageSize(500, 300, 639, 349));
  window.RestoreBackground();
  EXPECT_EQ(ScreenCopy(), before);
}

TEST_F(BackgroundTest, WithoutSaveBackgroundThePictureStays) {
  Window window(100, 100, nullptr);
  window.Draw();
  const auto painted = ScreenCopy();
  EXPECT_TRUE(window.savedImage.empty());
  // With nothing saved, the restore has to leave the screen alone rather than fail or clear the
  // area.
  window.RestoreBackground();
  EXPECT_EQ(ScreenCopy(), painted);
}

TEST_F(BackgroundTest, AreasOf64KbAndMoreAreNotSaved) {
  struct Case {
    // Both are extents less one, so a width of 639 covers 640 columns. At four bits a pixel such a
    // row takes 320 bytes: 204 rows make 65,280 bytes, under 65,536 even with the few header
    // bytes, while 205 rows make 65,600 and go over.
    std::uint16_t width;
    std::uint16_t height;
    bool saved;
  };
  // 468 x 270 is the largest window of the program, just under the limit.
  for (const Case& c : {Case{468, 270, true}, Case{639, 203, true}, Case{639, 204, false}, Case{639, 349, false}}) {
    // A case that is not saved leaves its window on the screen, so each case paints the pattern
    // afresh.
    PaintPattern(screen());
    Window window(0, 0, nullptr);
    window.Resize(c.width, c.height);
    window.SaveBackground();
    window.Draw();
    const auto painted = ScreenCopy();
    EXPECT_EQ(!window.savedImage.empty(), c.saved) << c.width << " x " << c.height;
    EXPECT_EQ(window.savedSize != 0, c.saved) << c.width << " x " << c.height;
    window.RestoreBackground();
    if (!c.saved) {
      // For a window too large to save, the restore is a no-op and the painted window stays.
      EXPECT_EQ(ScreenCopy(), painted);
    }
  }
}

TEST_F(BackgroundTest, EachPaintAfterARestoreCapturesAnew) {
  Window window(50, 50, nullptr);
  window.SaveBackground();
  window.Draw();
  window.RestoreBackground();
  // A flat colour replaces the pattern that the first capture held, so a restore from that old
  // capture would differ from the screen copied below.
  screen().SetFillStyle(kSolidPattern, kLightCyan);
  screen().Bar(0, 0, 639, 349);
  const auto changed = ScreenCopy();
  window.SetFlag(kDirty);
  window.Draw();
  // Capturing again here would store the window's own picture, and the restore would then leave
  // the window on the screen.
  window.Draw();  // a second paint while saved keeps the first capture
  window.RestoreBackground();
  EXPECT_EQ(ScreenCopy(), changed);
}

TEST_F(BackgroundTest, DestroyingASavedWindowPutsNothingBack) {
  // Held by pointer so that the destructor runs in the middle of the test, before the last
  // comparison.
  auto window = std::make_unique<Window>(50, 50, nullptr);
  window->SaveBackground();
  window->Draw();
  const auto painted = ScreenCopy();
  window.reset();
  EXPECT_EQ(ScreenCopy(), painted);
}

TEST(WindowExecuteTest, WindowWithoutChildrenPaintsClosesAndRestoresAtOnce) {
  test::HeadlessRun run;  // an empty script: the loop must not wait at all
  std::vector<std::string> journal;
  run.Run([&] {
    Application app;
    mouse.Show();
    PaintPattern(Screen());
    const auto before = ScreenCopy();
    Window window(100, 100, nullptr);
    window.SaveBackground();
    window.onOpen = [&](View& sender) {
      EXPECT_EQ(&sender, &window);
      EXPECT_EQ(ScreenCopy(), before) << "opened before the first paint";
      journal.emplace_back("open");
    };
    window.onPaint = [&](View&) {
      // The cursor is hidden while the window paints, though it was shown before; the check after
      // Execute wants it back at 1.
      EXPECT_EQ(mouse.visible, 0);
      journal.emplace_back("paint");
    };
    window.onClose = [&](View& sender) {
      EXPECT_EQ(&sender, &window);
      // The window must still be on the screen when onClose runs, which places the restore after
      // the handler.
      EXPECT_NE(ScreenCopy(), before) << "closed before the restore";
      journal.emplace_back("close");
    };
    window.Execute();
    EXPECT_EQ(ScreenCopy(), before);
    EXPECT_EQ(mouse.visible, 1);
  });
  // Checked outside the program, so that a handler which was never called fails the test too, as
  // does a wrong order.
  EXPECT_EQ(journal, (std::vector<std::string>{"open", "paint", "close"}));
}

// The main window: full screen, framed, with an "open" view that runs a
// dialog and Alt+X to close. The dialog is centred, saves what it covers,
// and closes on a click on its OK view or on Esc.
class ModalSessionTest : public ::testing::Test {
 protected:
  // Execute blocks until the main window closes, so the whole script plays inside this call. A
  // test has to fill the script first.
  void RunSession() {
    run.Run([&] {
      Application app;
      auto main = std::make_unique<Window>(0, 0, nullptr);
      main->Resize(639, 349);
      auto* open = new ProbeView("open", nullptr, main.get(), 100, 100, 60, 20);
      auto* watcher = new ProbeView("watcher", nullptr, main.get(), 200, 100);
      open->AddKey(ExtendedKey(kScanAltO));
      // The dialog's loop runs nested inside this click handler. RunDialog returns after the
      // dialog has closed and been destroyed, so the two checks compare the state on either side
      // of its whole life.
      open->onClick = [&, watcher](View&) {
        const auto before = ScreenCopy();
        const int watcherTurns = watcher->inputTurns;
        RunDialog();
        EXPECT_EQ(ScreenCopy(), before) << "the dialog left its mark";
        EXPECT_EQ(watcher->inputTurns, watcherTurns) << "the main window got input under the dialog";
        ++dialogsClosed;
      };
      CloseOnKey(*main, ExtendedKey(kScanAltX));
      main->onClose = [&](View&) { mainClosed = true; };
      main->Execute();
    });
  }

  void RunDialog() {
    auto dialog = std::make_unique<Window>(0, 0, nullptr);
    dialog->Resize(200, 100);
    auto* ok = new ProbeView("ok", nullptr, dialog.get(), 10, 10, 40, 20);
    // The lambda keeps a plain pointer, since the unique_ptr stays the owner until Execute has
    // returned.
    ok->onClick = [d = dialog.get()](View&) { d->Close(); };
    CloseOnKey(*dialog, "\x1B");
    // Centring follows the resize because it depends on the size: (639 - 200) / 2 = 219 and (349 -
    // 100) / 2 = 124, rounded down.
    dialog->Center(kCentreBoth);
    dialog->SaveBackground();
    dialog->Execute();
  }

  // The dialog sits at (219, 124); its OK view starts 6 + 10 further in.
  static constexpr int kOkX = 219 + 16 + 5;
  // The extra 5 puts the click inside the 40 x 20 view instead of on its edge, at (240, 145).
  static constexpr int kOkY = 124 + 16 + 5;

  test::HeadlessRun run;
  int dialogsClosed = 0;
  bool mainClosed = false;
};

TEST_F(ModalSessionTest, NestedDialogsRestoreTheScreenAndTheMainWindowCloses) {
  // The first dialog is opened by a click and closed by its OK view, the second opened by Alt+O
  // and closed by Esc, which gives the count of 2. Alt+X then ends the main window; without it the
  // session would have no closing input.
  run.script()
      .Check([] { EXPECT_EQ(Screen().Pixel(0, 0), kWhite) << "main window painted"; }, "main shown")
      .Click(110, 110)
      .Check([] { EXPECT_EQ(Screen().Pixel(219, 124), kWhite) << "dialog painted"; }, "dialog shown")
      .Click(kOkX, kOkY)
      .Extended(kScanAltO)
      .Key("\x1B")
      .Extended(kScanAltX);
  RunSession();
  EXPECT_EQ(dialogsClosed, 2);
  EXPECT_TRUE(mainClosed);
}

TEST_F(ModalSessionTest, ExecutingAgainStartsOpenAndRepaints) {
  int opens = 0;
  int paints = 0;
  // One Return for each Execute. The second run must not start out closed from the first, or its
  // key would have nothing to close.
  run.script().Key("\r").Key("\r");
  run.Run([&] {
    Application app;
    Window window(10, 10, nullptr);
    CloseOnKey(window, "\r");
    window.onOpen = [&](View&) { ++opens; };
    window.onPaint = [&](View&) { ++paints; };
    window.Execute();
    window.Execute();
  });
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(paints, 2);
}

}  // namespace
}  // namespace tarvo
