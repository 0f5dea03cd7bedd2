#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need
# (as root), or prints the apt-get line to run (otherwise), then configures
# and builds everything. A build directory that scripts/run.sh made for the
# programs alone gets the tests and benchmarks added; extra arguments come
# after, so they can still leave either out.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true

source "$here/scripts/packages.sh"
"$here/scripts/install-packages.sh" "${tarvo_program_packages[@]}" "${tarvo_test_packages[@]}"

# Ninja for a new build directory; one made by a plain `cmake -S . -B build`
# keeps the generator it was made with.
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DTARVO_BUILD_TESTS=ON -DTARVO_BUILD_BENCHMARKS=ON "$@"
cmake --build "$build"
