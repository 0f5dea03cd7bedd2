/*
 * Makes each benchmark iteration one round, then publishes every baseline's medians as counters
 * once the loop ends.
 */
#include "timed_rounds.h"

namespace tarvo::bench {

namespace {

constexpr int kRounds = 151;

}  // namespace

void TimeInRounds(benchmark::State& state, const std::function<void()>& step, const std::vector<Baseline>& baselines) {
  Rounds rounds(step, baselines);
  // Google Benchmark takes seconds, so nanoseconds are scaled: 2500 becomes 2.5e-6.
  for (auto _ : state) state.SetIterationTime(rounds.Run() * 1e-9);
  if (rounds.count() == 0) return;  // the benchmark was stopped before its rounds
  for (std::size_t b = 0; b < baselines.size(); ++b) {
    state.counters["vs_" + baselines[b].name] = rounds.MedianRatio(b);
    state.counters[baselines[b].name + "_ns"] = rounds.MedianBaselineNs(b);
  }
}

// Without a fixed count the library would choose the number of rounds itself.
void InRounds(benchmark::internal::Benchmark* benchmark) { benchmark->UseManualTime()->Iterations(kRounds); }

}  // namespace tarvo::bench
