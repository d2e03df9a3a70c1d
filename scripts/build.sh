#!/usr/bin/env bash
# Configures and builds the project with a preset of CMakePresets.json:
# PRESET=release (the default, into build/), debug (build-debug/) or
# sanitizer (build-sanitizer/). BUILD_DIR puts the tree elsewhere; further
# arguments go to the configure step (-DNAME=VALUE).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${PRESET:-release}"
cd "$root"
if [[ -n "${BUILD_DIR:-}" ]]; then
  cmake --preset "$preset" -B "$BUILD_DIR" "$@" >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
else
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)"
fi
