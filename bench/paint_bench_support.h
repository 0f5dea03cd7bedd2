#pragma once
// What the paint benchmarks share besides their platform (bench_platform.h):
// the two units a paint is reported in, timed in the same rounds as the
// paint (timed_rounds.h): a plain memset of a framebuffer-sized buffer
// (counter "vs_memset", the bound of memory speed) and one solid Bar over
// a whole screen (counter "vs_full_screen_bar", the cheapest drawing
// operation there is).
#include <benchmark/benchmark.h>

#include <functional>

#include "bench_platform.h"

namespace tarvo::bench {

// Runs step against both units; register the row with ->Apply(InRounds).
void TimeAgainstPaintUnits(benchmark::State& state, const std::function<void()>& step);

}  // namespace tarvo::bench
