#!/usr/bin/env bash
# Builds the site, the theme editor and the control gallery as web pages,
# with emscripten into <build-dir>/site (build-web/site by default), ready
# for any static web server. The icons and sample themes are made by the
# tools of a native build, by default <build-dir>/host, made here when it
# has none.
# Usage: scripts/web-build.sh [build-dir] [native-build-dir] [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-web}"
shift || true
host="${1:-$build/host}"
shift || true

"$here/scripts/install-packages.sh" emscripten python3 g++ make cmake ninja-build pkg-config libsdl2-dev \
  libpng-dev libgtest-dev

# The native icon tool.
if [[ ! -f "$host/CMakeCache.txt" ]]; then
  cmake -S "$here" -B "$host" -G Ninja -DTARVO_BUILD_TESTS=OFF -DTARVO_BUILD_BENCHMARKS=OFF
fi
cmake --build "$host" --target tarvo-icon tarvo-theme

# emcc's JavaScript tools need Debian's node modules, also when the node on
# PATH is another one.
if [[ -d /usr/share/nodejs ]]; then
  export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
fi
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
emcmake cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DTARVO_HOST_BUILD_DIR="$(cd "$host" && pwd)" "$@"
cmake --build "$build"
echo "The site is in $build/site; serve it with: python3 -m http.server -d $build/site"
