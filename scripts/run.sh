#!/usr/bin/env bash
# Sets everything up and starts the theme editor in a window.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
cd "$here/build"
exec ./themeedit
