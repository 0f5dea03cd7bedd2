/*
 * Times a step and its baselines in blocks of calls and reduces the results to medians. The
 * constructor fixes how many calls make a block for each of them; each Run then adds one row of
 * per-call times, and the median methods read those rows. Before the first Run they return 0.
 */
#include "rounds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <utility>

namespace tarvo::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough that the clock's own cost and resolution do not matter,
// short enough that a round rarely meets a preemption.
constexpr double kBlockNs = 100'000;

double NanosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

int CallsPerBlock(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  const double once = std::max(NanosecondsSince(start), 1.0);
  // A first call of 30,000 ns gives 3 calls; one of 250,000 ns gives 0, raised to 1 so that
  // PerCall never divides by zero.
  return std::max(1, static_cast<int>(kBlockNs / once));
}

double PerCall(const std::function<void()>& work, int calls) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < calls; ++i) work();
  return NanosecondsSince(start) / calls;
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

}  // namespace

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Four values at 0.5 give 1.5, which lround takes to 2, the third value.
  return values[static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)))];
}

Rounds::Rounds(const std::function<void()>& step, const std::vector<Baseline>& baselines) : works_{&step} {
  // Only addresses are kept, so the caller's step and baselines must outlive this object.
  for (const Baseline& baseline : baselines) works_.push_back(&baseline.work);
  for (const auto* work : works_) calls_.push_back(CallsPerBlock(*work));
}

double Rounds::Run() {
  std::vector<double> times(works_.size());
  for (std::size_t i = 0; i < works_.size(); ++i) {
    // With three works the second round runs slots 1, 2, 0.
    const std::size_t slot = (perCall_.size() + i) % works_.size();
    times[slot] = PerCall(*works_[slot], calls_[slot]);
  }
  perCall_.push_back(times);
  return times[0];
}

double Rounds::MedianRatio(std::size_t baseline) const {
  std::vector<double> ratios;
  for (const auto& times : perCall_) ratios.push_back(times[0] / times[baseline + 1]);
  return Median(ratios);
}

double Rounds::MedianBaselineNs(std::size_t baseline) const {
  std::vector<double> times;
  for (const auto& round : perCall_) times.push_back(round[baseline + 1]);
  return Median(times);
}

double Rounds::MedianStepNs() const {
  std::vector<double> times;
  for (const auto& round : perCall_) times.push_back(round[0]);
  return Median(times);
}

}  // namespace tarvo::bench
