/*
 * Runs the simulated machine on top of one backend: it opens and closes the graphics screen,
 * serves console input from the keyboard buffer and keeps track of the current platform.
 * Constructing a platform makes it current and destroying it brings back the one before, so nested
 * platforms must end in reverse order. Initialise leaves a code that ResultCode hands out once and
 * ResultText puts into words.
 */
#include "tarvo/platform/platform.h"

#include <stdexcept>

#include "tarvo/platform/pc_timer.h"

namespace tarvo {

namespace {

Platform* current = nullptr;

// Why the surface did not open.
enum SurfaceFailure : int {
  kNoScreen = 1,
  kUnknownDriver = 2,
  kUnknownMode = 3,
};

}  // namespace

// The last moment of a day, 23:59:59.999, gives 86399999, which fits a 32-bit int.
std::uint32_t LocalTime::MillisecondsOfDay() const {
  return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

Platform::Platform(Backend& backend, const DriveLayout& layout)
    : backend_(backend), dos_(layout.root, layout.workingDir, layout.programFile, layout.writers), previous_(current) {
  mouseDriver_.SetInstalled(backend.HasMouse());
  current = this;
}

Platform::~Platform() {
  // Calls the backend, which must therefore outlive the platform.
  if (surfaceOpen_) CloseSurface();
  current = previous_;
}

bool PlatformRunning() { return current != nullptr; }

Platform& CurrentPlatform() {
  if (current == nullptr) throw std::logic_error("no platform is running");
  return *current;
}

void Platform::Initialise(int driver, int mode, std::string_view /*driverDir*/) {
  // Drops the reason of an earlier attempt, which ResultText would otherwise repeat.
  openFailure_.clear();
  if (driver != kEgaDriver) {
    resultCode_ = kUnknownDriver;
    return;
  }
  if (mode != kEgaMode640x350) {
    resultCode_ = kUnknownMode;
    return;
  }
  if (!backend_.OpenScreen(*this, openFailure_)) {
    resultCode_ = kNoScreen;
    return;
  }
  // Also marks every tile as damaged, so the first frame shown covers the whole screen.
  screen_.Clear();
  surfaceOpen_ = true;
  resultCode_ = 0;
}

int Platform::ResultCode() {
  const int result = resultCode_;
  resultCode_ = 0;
  return result;
}

std::string Platform::ResultText(int code) const {
  switch (code) {
    case 0: return "the screen is open";
    case kNoScreen: return openFailure_.empty() ? "there is no screen to draw on" : openFailure_;
    case kUnknownDriver: return "only the EGA screen driver (3) is here";
    case kUnknownMode: return "the EGA screen driver has only its 640 x 350, 16-colour mode (1)";
    default: return "the screen failed for a reason numbered " + std::to_string(code);
  }
}

void Platform::CloseSurface() {
  if (!surfaceOpen_) return;
  backend_.CloseScreen();
  surfaceOpen_ = false;
}

// Pumps at most once, so the answer can be false even after a pump.
bool Platform::CharWaiting(PumpMode mode) {
  if (!keyboard_.HasChar()) Pump(mode);
  return keyboard_.HasChar();
}

std::uint8_t Platform::ReadChar() {
  while (!keyboard_.HasChar()) Pump(PumpMode::kWait);
  return keyboard_.Take();
}

// Without a '$', find gives npos and substr keeps the whole text.
void Platform::WriteString(std::string_view text) { backend_.ConsoleWrite(text.substr(0, text.find('$'))); }

// The last tick lasts until midnight, where the count wraps to 0.
std::uint32_t Platform::BiosTicks() const { return TickAt(backend_.Now().MillisecondsOfDay()); }

}  // namespace tarvo
