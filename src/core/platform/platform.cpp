/*
 * Puts graphics start-up, key input, console text and the BIOS tick count on top of a Backend.
 * Constructing a Platform makes it the current one and destroying it brings back the one before,
 * so nested platforms must end in reverse order. Key reads that find the buffer empty pump the
 * backend until it has delivered something.
 */
#include "core/platform/platform.h"

#include <algorithm>
#include <stdexcept>

namespace tarvo {

namespace {

Platform* current = nullptr;

// Graphics result codes, as the graphics library of the original machine
// numbers them.
constexpr int kGraphNotDetected = -2;
constexpr int kGraphInvalidDriver = -4;
constexpr int kGraphInvalidMode = -10;

}  // namespace

std::uint32_t LocalTime::MillisecondsOfDay() const {
  // The last moment of the day, 23:59:59.999, gives 86399999, well within an int.
  return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

Platform::Platform(Backend& backend, const DriveLayout& layout)
    : backend_(backend), dos_(layout.root, layout.workingDir, layout.programFile), previous_(current) {
  mouseDriver_.SetInstalled(backend.HasMouse());
  current = this;
}

Platform::~Platform() {
  if (graphOpen_) CloseGraph();
  current = previous_;
}

Platform& CurrentPlatform() {
  if (current == nullptr) throw std::logic_error("no platform is running");
  return *current;
}

void Platform::InitGraph(int driver, int mode, std::string_view /*driverDir*/) {
  graphReason_.clear();
  if (driver != kEgaDriver) {
    graphResult_ = kGraphInvalidDriver;
    return;
  }
  if (mode != kEgaHiMode) {
    graphResult_ = kGraphInvalidMode;
    return;
  }
  if (!backend_.OpenScreen(*this, graphReason_)) {
    graphResult_ = kGraphNotDetected;
    return;
  }
  screen_.Clear();
  graphOpen_ = true;
  graphResult_ = 0;
}

// Reading the code resets it to 0, so save it if it is needed twice. graphReason_ stays until the
// next InitGraph, so GraphErrorText can still explain the saved code.
int Platform::GraphResult() {
  const int result = graphResult_;
  graphResult_ = 0;
  return result;
}

std::string Platform::GraphErrorText(int code) const {
  switch (code) {
    case 0:
      return "No error";
    case kGraphNotDetected:
      return graphReason_.empty() ? "Graphics hardware not detected" : graphReason_;
    case kGraphInvalidDriver:
      return "Invalid graphics driver";
    case kGraphInvalidMode:
      return "Invalid graphics mode for selected driver";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

void Platform::CloseGraph() {
  if (!graphOpen_) return;
  backend_.CloseScreen();
  graphOpen_ = false;
}

bool Platform::KeyPressed(PumpMode mode) {
  if (!keyboard_.HasChar()) Pump(mode);
  return keyboard_.HasChar();
}

std::uint8_t Platform::ReadChar() {
  while (!keyboard_.HasChar()) Pump(PumpMode::kWait);
  return keyboard_.Take();
}

void Platform::WriteString(std::string_view text) {
  // Without a '$', find returns npos and the whole text is written.
  backend_.ConsoleWrite(text.substr(0, text.find('$')));
}

std::uint32_t Platform::BiosTicks() const {
  // 1193180 / 65536 ticks a second, counted 0 .. kTicksPerDay - 1: the
  // last tick lasts until midnight, where the count wraps to 0.
  const std::uint64_t ms = backend_.Now().MillisecondsOfDay();
  // The product needs 64 bits: at noon, 43200000 ms, it is about 5.2e13, and the division gives
  // 786520 ticks.
  const auto ticks = static_cast<std::uint32_t>(ms * 1193180ULL / 65536000ULL);
  return std::min(ticks, kTicksPerDay - 1);
}

}  // namespace tarvo
