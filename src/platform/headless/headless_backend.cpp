/*
 * Stands in for the user and the clock. A waiting turn of the pump takes steps from the script
 * until one delivers input, asks the program to close or throws; the other kinds run on the spot
 * and the turn goes on. Script advances and the program's sleeps add to one elapsed time, which
 * both the clock and the beep records are worked out from.
 */
#include "tarvo/platform/headless/headless_backend.h"

#include <algorithm>

#include "tarvo/platform/images/png_io.h"
#include "tarvo/platform/pc_timer.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

namespace {

constexpr std::uint32_t kMsPerDay = 86'400'000;

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

HeadlessBackend::HeadlessBackend(Options options) : options_(std::move(options)) {}

bool HeadlessBackend::OpenScreen(Platform& /*platform*/, std::string& reason) {
  if (options_.screenFails) {
    reason = options_.failureReason;
    return false;
  }
  screenOpen_ = true;
  return true;
}

void HeadlessBackend::CloseScreen() { screenOpen_ = false; }

void HeadlessBackend::Pump(Platform& platform, PumpMode mode) {
  ++turns_;
  if (mode == PumpMode::kPoll) return;
  while (!script_.Empty()) {
    Script::Step step = script_.Next();
    idleTurns_ = 0;
    // Starts from the driver's present state, so a move keeps the buttons held and a button step
    // keeps the position.
    MouseState state = platform.mouseDriver().Query();
    switch (step.kind) {
      case Script::Step::Kind::kMove:
        state.x = static_cast<std::int16_t>(std::clamp(step.x, 0, kScreenWidth - 1));
        state.y = static_cast<std::int16_t>(std::clamp(step.y, 0, kScreenHeight - 1));
        platform.mouseDriver().Report(state);
        return;
      case Script::Step::Kind::kButtons:
        state.buttons = step.buttons;
        platform.mouseDriver().Report(state);
        return;
      case Script::Step::Kind::kKey: platform.keyboard().Push(step.key); return;
      case Script::Step::Kind::kAdvance: elapsedMs_ += step.milliseconds; break;
      // The step has already left the queue, so a check may add further steps; they run after
      // those still queued.
      case Script::Step::Kind::kCheck: step.check(); break;
      case Script::Step::Kind::kCloseRequest: platform.RequestClose(); return;
      case Script::Step::Kind::kLoseScreen: throw ScreenLost("the window was destroyed");
      case Script::Step::Kind::kUnreachable:
        throw UnreachableStepReached("the program still waited for input at \"" + step.label + "\"");
      case Script::Step::Kind::kSaveScreen: {
        const auto pixels = platform.screen().Pixels();
        IndexedImage image{kScreenWidth, kScreenHeight, {pixels.begin(), pixels.end()}};
        std::string error;
        if (!WritePng(step.file, image, error)) throw std::runtime_error(script_.LastLabel() + ": " + error);
        break;
      }
    }
  }
  // With 16 grace turns, the seventeenth dry turn in a row throws; taking a step starts the count
  // again.
  if (++idleTurns_ > options_.graceTurns) {
    throw ScriptExhausted("the script ran dry while the program still waited for input; the last step was " +
                          script_.LastLabel());
  }
}

LocalTime HeadlessBackend::Now() const {
  LocalTime t = options_.start;
  // A start at 23:59:59.500 with 1000 ms elapsed gives 86,400,500 ms: one day over and
  // 00:00:00.500.
  const std::uint64_t total = t.MillisecondsOfDay() + static_cast<std::uint64_t>(elapsedMs_);
  std::uint64_t days = total / kMsPerDay;
  const auto ms = static_cast<std::uint32_t>(total % kMsPerDay);
  t.hour = static_cast<int>(ms / 3'600'000);
  t.minute = static_cast<int>(ms / 60'000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  // Needs the full number of days, so it comes before the loop that counts them down to 0.
  t.weekday = static_cast<int>((t.weekday + days) % 7);
  for (; days > 0; --days) {
    if (++t.day > DaysInMonth(t.year, t.month)) {
      t.day = 1;
      if (++t.month > 12) {
        t.month = 1;
        ++t.year;
      }
    }
  }
  return t;
}

void HeadlessBackend::Sleep(Platform& /*platform*/, std::uint32_t milliseconds) { elapsedMs_ += milliseconds; }

void HeadlessBackend::SpeakerOn(std::uint16_t divisor) {
  // Completes the record of a tone still sounding while it is the last entry, the only one
  // SpeakerOff reaches.
  if (speakerOn_) SpeakerOff();
  RecordedBeep beep;
  beep.divisor = divisor;
  beep.frequency = SpeakerFrequency(divisor);
  beep.startMs = elapsedMs_;
  beeps_.push_back(beep);
  speakerOn_ = true;
}

void HeadlessBackend::SpeakerOff() {
  // Without this, a second call would stretch the last beep, and a call before the first beep
  // would take the back of an empty vector.
  if (!speakerOn_) return;
  beeps_.back().durationMs = elapsedMs_ - beeps_.back().startMs;
  speakerOn_ = false;
}

}  // namespace tarvo
