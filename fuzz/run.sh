#!/usr/bin/env bash
# Fuzzes one target for a given time: new inputs it finds go to
# BUILD/fuzz-corpus/TARGET (the seeds in fuzz/corpus/TARGET stay as they
# are), and an input that crashes it is saved in fuzz/crashes/TARGET, where
# the test suite replays it from then on.
# Usage: fuzz/run.sh BUILD-DIR TARGET SECONDS [libFuzzer options...]
# BUILD-DIR is configured with -DCMAKE_CXX_COMPILER=clang++ -DTARVO_FUZZ=ON.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1" target="$2" seconds="$3"
shift 3
cmake --build "$build" --target "tarvo-fuzz-$target"
mkdir -p "$build/fuzz-corpus/$target" "$here/crashes/$target"
# The file targets write scratch files: keep them in memory when possible.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
exec "$build/tarvo-fuzz-$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$here/crashes/$target/" "$@" "$build/fuzz-corpus/$target" "$here/corpus/$target"
