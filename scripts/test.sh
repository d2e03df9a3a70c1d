#!/usr/bin/env bash
# Sets up, builds and runs every test, then checks the formatting of every
# tracked C++ file; fails when either fails.
#
# The browser build and its test in headless Chromium are part of it
# (Debian's emscripten and Chromium are set up, the libraries built from
# their Debian sources once and cached in build/web/deps). PLINKZAR_WEB=OFF
# leaves them out: PLINKZAR_WEB=OFF scripts/test.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web="${PLINKZAR_WEB:-ON}"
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
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure --parallel "$(nproc)" "$@") || status=1
"$root/scripts/check-format.sh" || status=1
exit $status
