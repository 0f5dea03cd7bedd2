#pragma once
/// @file
/// The PC's timer chip, which both the BIOS clock and the speaker run from:
/// its input clock, the clock tick of 65536 of its cycles (about 18.2 a
/// second, counted from midnight), and the speaker's tone from a divisor.
#include <cstdint>

namespace tarvo {

inline constexpr std::uint32_t kTimerHz = 1193180;
inline constexpr std::uint32_t kTimerCyclesPerTick = 65536;
/// Ticks in a day: the count runs 0 .. kTicksPerDay - 1 and wraps at midnight.
inline constexpr std::uint32_t kTicksPerDay = 1573040;  ///< 0x1800B0

/// The tick running at a time of day, capped at the day's last tick.
constexpr std::uint32_t TickAt(std::uint32_t millisecondOfDay) {
  const auto tick = static_cast<std::uint32_t>(std::uint64_t{millisecondOfDay} * kTimerHz /
                                               (std::uint64_t{kTimerCyclesPerTick} * 1000));
  return tick < kTicksPerDay ? tick : kTicksPerDay - 1;
}

/// The first whole millisecond of the day that lies in the tick.
constexpr std::uint32_t TickStartMs(std::uint32_t tick) {
  return static_cast<std::uint32_t>(std::uint64_t{tick} * kTimerCyclesPerTick * 1000 / kTimerHz + 1);
}

/// The speaker sounds kTimerHz / divisor; a divisor of 0 counts as 65536.
constexpr double SpeakerFrequency(std::uint16_t divisor) {
  return static_cast<double>(kTimerHz) / (divisor == 0 ? kTimerCyclesPerTick : divisor);
}

constexpr std::uint16_t SpeakerDivisor(std::uint16_t frequency) {
  return static_cast<std::uint16_t>(kTimerHz / frequency);
}

}  // namespace tarvo
