// The backend's event handling in-process, on SDL's offscreen video driver
// (which a real run refuses): host events pushed into SDL's queue come out
// of the pump as KeyStrings and mouse reports.
#include "tarvo/platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "support/headless_run.h"
#include "tarvo/platform/platform.h"

namespace tarvo {
namespace {

// SDL's driver choice for the tests in this file only.
class VideoDriverHint {
 public:
  explicit VideoDriverHint(const char* driver) { SDL_SetHint(SDL_HINT_VIDEODRIVER, driver); }
  ~VideoDriverHint() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
};

class SdlBackendTest : public ::testing::Test {
 protected:
  SdlBackendTest()
      : hint_("offscreen"),
        backend_(SdlBackend::Options{.allowHeadlessVideo = true, .scale = 2}),
        platform_(backend_, DriveLayout{dir_.path(), dir_.path(), dir_.path() / "PROGRAM"}) {}

  void SetUp() override {
    platform_.Initialise(kEgaDriver, kEgaMode640x350, "");
    const int result = platform_.ResultCode();
    ASSERT_EQ(result, 0) << platform_.ResultText(result);
    platform_.Pump(PumpMode::kPoll);  // whatever the window itself reports
    platform_.keyboard().Clear();
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    event.key.keysym.mod = mod;
    return event;
  }

  static SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
  }

  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  static SDL_Event Motion(Uint32 state, int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    return event;
  }

  // Everything the keyboard buffer holds, as bytes.
  std::vector<int> TakeKeys() {
    std::vector<int> bytes;
    while (platform_.keyboard().HasChar()) bytes.push_back(platform_.keyboard().Take());
    return bytes;
  }

  test::TempDir dir_;
  VideoDriverHint hint_;
  SdlBackend backend_;
  Platform platform_;
};

TEST_F(SdlBackendTest, KeysAndTextFillTheKeyboardBuffer) {
  Push(Key(SDLK_F1));
  Push(Key(SDLK_RETURN));
  Push(Text("\xC3\xA9"));
  Push(Key(SDLK_x, KMOD_LALT));
  Push(Text("x"));  // what X11 sends along with Alt+X
  Push(Key(SDLK_F11));
  platform_.Pump(PumpMode::kPoll);
  EXPECT_EQ(TakeKeys(), (std::vector<int>{0, 59, 13, 0x82, 0, 45}));
}

// The close button is no key: the request waits for the program's own
// window (a dialog would swallow a key), which takes it as Alt+X.
TEST_F(SdlBackendTest, CloseRequestWaitsForTheProgramAsAltX) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  platform_.Pump(PumpMode::kPoll);
  EXPECT_EQ(TakeKeys(), std::vector<int>{});
  EXPECT_TRUE(platform_.TakeCloseRequest());
  EXPECT_FALSE(platform_.TakeCloseRequest());
}

TEST_F(SdlBackendTest, EveryMouseEventReachesTheDriverWithItsButtonWord) {
  std::vector<MouseState> reports;
  MouseDriver& driver = platform_.mouseDriver();
  driver.SetEventHandler(0xFFFF, [&] { reports.push_back(driver.Query()); });
  // The 1280 x 960 window shows each screen pixel as 2 x 2.74 window pixels.
  Push(Motion(0, 201, 401));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 201, 401));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 201, 401));
  Push(Motion(SDL_BUTTON_RMASK | SDL_BUTTON_MMASK | SDL_BUTTON_LMASK, 1279, 959));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1279, 959));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -40, 5000));
  // A turn ends at each button change.
  for (int turn = 0; turn < 5; ++turn) platform_.Pump(PumpMode::kPoll);
  struct Expected {
    int x, y, buttons;
  };
  const std::vector<Expected> expected{{100, 146, 0}, {100, 146, 2}, {100, 146, 6},
                                       {639, 349, 7}, {639, 349, 5}, {0, 349, 4}};
  ASSERT_EQ(reports.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(reports[i].x, expected[i].x) << i;
    EXPECT_EQ(reports[i].y, expected[i].y) << i;
    EXPECT_EQ(reports[i].buttons, expected[i].buttons) << i;
  }
}

TEST_F(SdlBackendTest, AQuickClickShowsTheButtonDownForOneTurnAndThenUp) {
  Push(Motion(0, 201, 401));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 201, 401));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 201, 401));
  Push(Key(SDLK_ESCAPE));
  platform_.Pump(PumpMode::kPoll);
  EXPECT_EQ(platform_.mouseDriver().Query().buttons, 1);
  platform_.Pump(PumpMode::kPoll);
  EXPECT_EQ(platform_.mouseDriver().Query().buttons, 0);
  platform_.Pump(PumpMode::kPoll);
  EXPECT_EQ(TakeKeys(), std::vector<int>{27}) << "what follows the click still comes";
}

// Nothing in the toolkit needs a tick: a waiting turn returns only with
// input, however long that is in coming.
TEST_F(SdlBackendTest, AWaitingTurnWaitsForTheNextEvent) {
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Push(Key(SDLK_ESCAPE));
  });
  platform_.Pump(PumpMode::kWait);
  typist.join();
  EXPECT_EQ(TakeKeys(), std::vector<int>{27});
}

// The one time a waiting turn wakes for without input: letting go of the
// silent audio device, whose thread would otherwise run on.
TEST_F(SdlBackendTest, AWaitingTurnWakesToLetTheSilentSpeakerGo) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  backend_.SpeakerOn(2711);
  backend_.SpeakerOff();
  ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // A key long after the release is due ends the waiting in any case.
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Push(Key(SDLK_ESCAPE));
  });
  bool releasedBeforeTheKey = false;
  while (!releasedBeforeTheKey && !platform_.keyboard().HasChar()) {
    platform_.Pump(PumpMode::kWait);
    releasedBeforeTheKey = SDL_WasInit(SDL_INIT_AUDIO) == 0 && !platform_.keyboard().HasChar();
  }
  typist.join();
  EXPECT_TRUE(releasedBeforeTheKey);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST_F(SdlBackendTest, SleepKeepsDeliveringInput) {
  Push(Key(SDLK_ESCAPE));
  platform_.Sleep(1);
  EXPECT_EQ(TakeKeys(), std::vector<int>{27});
}

TEST_F(SdlBackendTest, TheCursorIsTheHostsAndFollowsTheDriverAtPumpTime) {
  platform_.mouseDriver().ShowCursor();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "applied before the pump";
  platform_.Pump(PumpMode::kPoll);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  platform_.mouseDriver().HideCursor();
  platform_.Pump(PumpMode::kPoll);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // Never drawn into the framebuffer.
  for (std::uint8_t p : platform_.screen().Pixels()) ASSERT_EQ(p, 0);
}

TEST(SdlBackendScreen, HeadlessVideoIsNoDisplayForARealRun) {
  for (const char* driver : {"offscreen", "dummy"}) {
    VideoDriverHint hint(driver);
    SdlBackend backend;
    test::TempDir dir;
    Platform platform(backend, DriveLayout{dir.path(), dir.path(), dir.path() / "PROGRAM"});
    platform.Initialise(kEgaDriver, kEgaMode640x350, "");
    const int result = platform.ResultCode();
    EXPECT_NE(result, 0) << driver;
    EXPECT_NE(platform.ResultText(result).find(driver), std::string::npos) << platform.ResultText(result);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << driver << ": video left running";
  }
}

TEST(SdlBackendClock, NowIsTheHostsLocalTime) {
  SdlBackend backend;
  const std::time_t before = std::time(nullptr);
  const LocalTime now = backend.Now();
  std::tm local{};
  localtime_r(&before, &local);
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_EQ(now.month, local.tm_mon + 1);
  EXPECT_EQ(now.weekday, local.tm_wday);
  const std::uint32_t expectedMs = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000u;
  // The same moment, give or take the second boundary between the calls.
  EXPECT_LE(now.MillisecondsOfDay() - expectedMs, 2000u);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

TEST(SdlBackendSpeaker, WithoutAnAudioDeviceStaysSilentWithoutError) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  {
    SdlBackend backend;
    backend.SpeakerOn(2711);
    backend.SpeakerOff();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  {
    SdlBackend backend;
    backend.SpeakerOn(2711);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device opens at the first tone";
    backend.SpeakerOff();
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed with the backend";
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace tarvo
