#include "timed_rounds.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace tarvo::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 151;
// Long enough that the clock's own cost and resolution do not matter,
// short enough that a round rarely meets a preemption.
constexpr double kBlockNs = 100'000;

double NanosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// The calls of work in a block of about kBlockNs, from a first call timed
// alone (which also warms caches and branch predictors).
int CallsPerBlock(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  const double once = std::max(NanosecondsSince(start), 1.0);
  return std::max(1, static_cast<int>(kBlockNs / once));
}

double PerCall(const std::function<void()>& work, int calls) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < calls; ++i) work();
  return NanosecondsSince(start) / calls;
}

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

void TimeInRounds(benchmark::State& state, const std::function<void()>& step, const std::vector<Baseline>& baselines) {
  // Slot 0 is the step, then the baselines in their order.
  std::vector<const std::function<void()>*> works{&step};
  for (const Baseline& baseline : baselines) works.push_back(&baseline.work);
  std::vector<int> calls;
  for (const auto* work : works) calls.push_back(CallsPerBlock(*work));
  std::vector<std::vector<double>> ratios(baselines.size());
  std::vector<std::vector<double>> baselineNs(baselines.size());
  std::vector<double> perCall(works.size());
  std::size_t round = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < works.size(); ++i) {
      const std::size_t slot = (round + i) % works.size();
      perCall[slot] = PerCall(*works[slot], calls[slot]);
    }
    ++round;
    for (std::size_t b = 0; b < baselines.size(); ++b) {
      ratios[b].push_back(perCall[0] / perCall[b + 1]);
      baselineNs[b].push_back(perCall[b + 1]);
    }
    state.SetIterationTime(perCall[0] * 1e-9);
  }
  if (round == 0) return;  // the benchmark was stopped before its rounds
  for (std::size_t b = 0; b < baselines.size(); ++b) {
    state.counters["vs_" + baselines[b].name] = Median(ratios[b]);
    state.counters[baselines[b].name + "_ns"] = Median(baselineNs[b]);
  }
}

void InRounds(benchmark::internal::Benchmark* benchmark) { benchmark->UseManualTime()->Iterations(kRounds); }

}  // namespace tarvo::bench
