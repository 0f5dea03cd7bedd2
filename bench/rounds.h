#pragma once
// How a benchmark compares a step with its baselines so that the ratio
// says something on a shared, loaded machine: the step and every baseline
// are timed the same way, in rounds, each in a block of calls of about the
// same length, in an order that turns with every round. A round's per-call
// times give its ratios; a row reports the median ratio over its rounds,
// so that a round slowed down by another process moves nothing. Plain C++,
// for the benchmarks of every build.
#include <functional>
#include <string>
#include <vector>

namespace tarvo::bench {

// The value at fraction p (0 to 1) of the values in order: 0.5 gives the
// median (of an even count, the upper of the middle two). 0 for none.
double Percentile(std::vector<double> values, double p);

struct Baseline {
  std::string name;
  std::function<void()> work;
};

class Rounds {
 public:
  // Times a first call of each, which also warms caches and branch
  // predictors, to size its blocks.
  Rounds(const std::function<void()>& step, const std::vector<Baseline>& baselines);

  // One round; returns the step's per-call nanoseconds in it.
  double Run();

  // Over the rounds run: the median ratio step / baseline, the baseline's
  // median per-call nanoseconds, and the step's.
  double MedianRatio(std::size_t baseline) const;
  double MedianBaselineNs(std::size_t baseline) const;
  double MedianStepNs() const;
  std::size_t count() const { return perCall_.size(); }

 private:
  // Slot 0 is the step, then the baselines in their order.
  std::vector<const std::function<void()>*> works_;
  std::vector<int> calls_;
  std::vector<std::vector<double>> perCall_;  // by round, by slot
};

}  // namespace tarvo::bench
