#!/usr/bin/env bash
# CI's part of fuzzing: the targets built with clang as libFuzzer programs
# and each run once over its seeds and saved crashes, and the replays of
# the same inputs under the clang build's sanitizers. Fuzzing for new
# inputs takes its time and is left to fuzz/run.sh.
# Usage: fuzz/ci.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-fuzz}"

"$here/scripts/install-packages.sh" clang libclang-rt-14-dev

generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DTARVO_FUZZ=ON \
  -DTARVO_WERROR=ON -DTARVO_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target tarvo-fuzz-all

for corpus in "$here"/fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  inputs=("$corpus")
  [[ -d "$here/fuzz/crashes/$target" ]] && inputs+=("$here/fuzz/crashes/$target")
  "$build/tarvo-fuzz-$target" -runs=0 "${inputs[@]}"
done
ctest --test-dir "$build" -R '^FuzzReplay\.' --output-on-failure -j "$(nproc)"
