#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh) and runs the whole test suite, as
# many tests at a time as there are cores, or CTEST_PARALLEL_LEVEL.
# Usage: scripts/test.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true
"$here/scripts/setup.sh" "$build" "$@"
ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
