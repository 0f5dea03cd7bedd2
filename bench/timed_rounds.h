#pragma once
// How a benchmark compares a step with its baselines so that the ratio
// says something on a shared, loaded machine: the step and every baseline
// are timed the same way, in rounds (one round an iteration of the
// benchmark), each in a block of calls of about the same length, in an
// order that turns with every round. A round's per-call times give its
// ratios; a row reports the median ratio over its rounds, so that a round
// slowed down by another process moves nothing.
//
// Register such a benchmark with ->Apply(bench::InRounds). Its Time column
// is then the step's mean per-call time; for every baseline it reports
// vs_<name> (the median ratio step / baseline) and <name>_ns (the
// baseline's median per-call time).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvo::bench {

struct Baseline {
  std::string name;
  std::function<void()> work;
};

void TimeInRounds(benchmark::State& state, const std::function<void()>& step, const std::vector<Baseline>& baselines);

// Manual time and a fixed number of rounds.
void InRounds(benchmark::internal::Benchmark* benchmark);

}  // namespace tarvo::bench
