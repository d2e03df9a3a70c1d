#!/usr/bin/env bash
# Sets up, builds and runs every test, then checks the formatting of every
# tracked C++ file; fails when either fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
status=0
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure --parallel "$(nproc)" "$@") || status=1
"$root/scripts/check-format.sh" || status=1
exit $status
