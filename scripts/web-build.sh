#!/usr/bin/env bash
# Makes the browser build: the libraries (scripts/web-deps.sh), then the game
# with Debian's emscripten, into WEB_DIR (default build/web):
#   WEB_DIR/deps    the libraries, cached
#   WEB_DIR/game    the CMake tree; WEB_DIR/game/site is the page to serve
# The assets come from the desktop build's tree ($WEB_ASSETS, default
# build/assets), which scripts/build.sh makes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web="${1:-$root/build/web}"
assets="${WEB_ASSETS:-$root/build/assets}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Without the Debian sources (status 3: no network, a mirror without them)
# there can be no page: say so loudly and leave a note that the browser test
# reports as a skip, so the desktop build and its tests still run. A library
# or the game failing to build is a failure.
rm -f "$web/UNAVAILABLE"
status=0
"$root/scripts/web-deps.sh" "$web/deps" || status=$?
if [[ $status -eq 3 ]]; then
    echo "web-build: SKIPPED: the Debian source packages could not be fetched (see $web/deps/logs)" >&2
    echo "the Debian source packages of the browser build's libraries could not be fetched" >"$web/UNAVAILABLE"
    exit 0
fi
[[ $status -eq 0 ]] || exit $status
if [[ ! -d "$assets" ]]; then
    echo "web-build: no assets in $assets; run scripts/build.sh first" >&2
    exit 1
fi
generator=()
[[ -f "$web/game/CMakeCache.txt" ]] || generator=(-G Ninja)
emcmake cmake -S "$root" -B "$web/game" "${generator[@]}" -DCMAKE_BUILD_TYPE="${WEB_BUILD_TYPE:-Release}" \
    -DPLINKZAR_WEB_DEPS="$web/deps/prefix" -DPLINKZAR_WEB_ASSETS="$assets" >"$web/configure.log" 2>&1 ||
    { cat "$web/configure.log" >&2; exit 1; }
cmake --build "$web/game" --parallel "${WEB_JOBS:-$(nproc)}"
echo "web-build: the page is in $web/game/site"
