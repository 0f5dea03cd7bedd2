#!/usr/bin/env bash
# Lays out the C++ sources with clang-format and the committed .clang-format;
# with --check it changes nothing and fails when a file would change.
# Usage: scripts/format.sh [--check]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
case "${1:-}" in
  "") mode=(-i) ;;
  --check) mode=(--dry-run --Werror) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
find src tests bench tools fuzz examples \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 clang-format "${mode[@]}"
