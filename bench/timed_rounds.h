#pragma once
// Google Benchmark rows timed in rounds (rounds.h): register such a row
// with ->Apply(bench::InRounds). Its Time column is then the step's mean
// per-call time; for every baseline it reports vs_<name> (the median ratio
// step / baseline) and <name>_ns (the baseline's median per-call time).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "rounds.h"

namespace tarvo::bench {

void TimeInRounds(benchmark::State& state, const std::function<void()>& step, const std::vector<Baseline>& baselines);

// Manual time and a fixed number of rounds.
void InRounds(benchmark::internal::Benchmark* benchmark);

}  // namespace tarvo::bench
