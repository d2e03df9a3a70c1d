#!/usr/bin/env bash
# Sets up, builds and runs every test, then checks the formatting of every
# tracked C++ file; fails when either fails. PRESET and BUILD_DIR choose the
# tree as for scripts/build.sh; arguments go to ctest (-LE soak, -R NAME).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
status=0
if [[ -n "${BUILD_DIR:-}" ]]; then
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" "$@" || status=1
else
  (cd "$root" && ctest --preset "${PRESET:-release}" --parallel "$(nproc)" "$@") || status=1
fi
"$root/scripts/check-format.sh" || status=1
exit $status
