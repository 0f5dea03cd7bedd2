#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over the sources that a
# build directory compiles, and fails on any finding. The build directory
# must be configured with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON.
# Usage: scripts/tidy.sh BUILD_DIR [FOLDER...]   (folders: src tests bench tools fuzz)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: scripts/tidy.sh BUILD_DIR [FOLDER...]}"
shift
folders=("$@")
((${#folders[@]})) || folders=(src tests bench tools fuzz)

if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "$build/compile_commands.json is missing: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 1
fi
# The database names files by absolute path; the pattern is a regex.
root="$(printf '%s' "$here" | sed 's/[][\\.*^$+?(){}|]/\\&/g')"
pattern="^$root/($(IFS='|'; echo "${folders[*]}"))/"
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$pattern"
