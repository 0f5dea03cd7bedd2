#!/usr/bin/env bash
# Builds the site and runs the web tests: the toolkit's suite under node
# and the pages in headless Chromium (found on PATH or named by
# TARVO_CHROMIUM; installed from Debian when there is none and this runs
# as root).
# Usage: scripts/web-test.sh [build-dir] [native-build-dir] [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-web}"

if [[ -z "${TARVO_CHROMIUM:-}" ]] && ! command -v chromium >/dev/null && [[ $(id -u) -eq 0 ]]; then
  "$here/scripts/install-packages.sh" chromium
fi
"$here/scripts/web-build.sh" "$@"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
