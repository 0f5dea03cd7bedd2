#!/usr/bin/env bash
# Installs what the programs need (as root; otherwise prints the apt-get
# line to run), builds the programs and their data in build/, and starts
# the theme editor there in a window. A new build directory is made without
# the tests and benchmarks, which scripts/test.sh adds when it runs; one
# that has them keeps them, and only the programs are built.
# Usage: scripts/run.sh [themeedit options...]   (themeedit --help)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"

source "$here/scripts/packages.sh"
"$here/scripts/install-packages.sh" "${tarvo_program_packages[@]}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$here" -B "$build" -G Ninja -DTARVO_BUILD_TESTS=OFF -DTARVO_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --target programs
cd "$build"
exec ./themeedit "$@"
