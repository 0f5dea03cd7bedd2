/*
 * Times a paint step beside a memset and a full-screen bar, all through TimeInRounds.
 */
#include "paint_bench_support.h"

#include <cstring>
#include <memory>
#include <vector>

#include "tarvo/core/screen.h"
#include "timed_rounds.h"

namespace tarvo::bench {

void TimeAgainstPaintUnits(benchmark::State& state, const std::function<void()>& step) {
  std::vector<std::uint8_t> frame(kScreenWidth * kScreenHeight);
  // A screen of its own, so the paint's screen stays as the step leaves it.
  auto other = std::make_unique<Surface>();
  int colour = 0;
  // The lambdas hold references to frame, other and colour, so they are valid only until this
  // function returns.
  const std::vector<Baseline> units{
      {"memset",
       [&] {
         // The value steps from 1 to 15, then 0. Both units share the counter, so consecutive
         // calls never fill with the same value.
         std::memset(frame.data(), ++colour & 15, frame.size());
         benchmark::DoNotOptimize(frame.data());
         benchmark::ClobberMemory();
       }},
      {"full_screen_bar",
       [&] {
         other->SetFillStyle(kSolidPattern, ++colour & 15);
         other->Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
         benchmark::DoNotOptimize(other->Pixels().data());
         benchmark::ClobberMemory();
       }},
  };
  TimeInRounds(
      state,
      [&] {
        step();
        benchmark::DoNotOptimize(Screen().Pixels().data());
        benchmark::ClobberMemory();
      },
      units);
}

}  // namespace tarvo::bench
