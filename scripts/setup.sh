#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (as root), or
# prints the apt-get line to run (otherwise), then configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true

packages=(g++ make cmake ninja-build pkg-config libsdl2-dev libpng-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev xvfb xauth xdotool
          dpkg-dev debootstrap doxygen)

"$here/scripts/install-packages.sh" "${packages[@]}"

# Ninja for a new build directory; one made by a plain `cmake -S . -B build`
# keeps the generator it was made with.
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" "$@"
cmake --build "$build"
