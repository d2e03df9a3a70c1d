#!/usr/bin/env bash
# Sets up, builds and runs every test, then checks the formatting of every
# tracked C++ file; fails when either fails. PRESET and BUILD_DIR choose the
# tree as for scripts/build.sh; arguments go to ctest (-LE soak, -R NAME).
#
# In the release tree the browser build and its test in headless Chromium
# are part of it (Debian's emscripten and Chromium are set up, the libraries
# built from their Debian sources once and cached in build/web/deps).
# PLINKZAR_WEB=OFF leaves them out, PLINKZAR_WEB=ON takes them into another
# preset's tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
default_web=OFF
[[ "${PRESET:-release}" == release ]] && default_web=ON
web="${PLINKZAR_WEB:-$default_web}"
if [[ "$web" != ON && "$web" != OFF ]]; then
  echo "test: PLINKZAR_WEB is ON or OFF, not '$web'" >&2
  exit 2
fi
if [[ "$web" == ON ]]; then
  "$root/scripts/setup.sh" web
else
  "$root/scripts/setup.sh"
fi
"$root/scripts/build.sh" -DPLINKZAR_WEB="$web"
status=0
if [[ -n "${BUILD_DIR:-}" ]]; then
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" "$@" || status=1
else
  (cd "$root" && ctest --preset "${PRESET:-release}" --parallel "$(nproc)" "$@") || status=1
fi
"$root/scripts/check-format.sh" || status=1
exit $status
