#!/usr/bin/env bash
# Sets up, builds (the release preset) and runs the game. Arguments go to
# the game, for example
#   scripts/play.sh --headless --frames 120 --screenshot 60:/tmp/a.png
# Without a display (no $DISPLAY and no Wayland) and without --headless it
# plays a headless demo instead: the autoplayer for 600 frames in a scratch
# data folder, removed afterwards, so the demo never touches the player's own
# progress.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
PRESET=release "$root/scripts/build.sh"
game="${BUILD_DIR:-$root/build}/hosts/desktop/plinkzar"
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && ! " ${args[*]-} " == *" --headless "* ]]; then
  shot="${BUILD_DIR:-$root/build}/play-headless.png"
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/plinkzar-demo-XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  echo "play: no display found; playing 600 frames headless with the autoplayer in a scratch data folder (pass --headless yourself to choose)"
  "$game" --headless --frames 600 --autoplay --data-dir "$scratch" --screenshot "599:$shot" "${args[@]}"
  echo "play: the last frame is in $shot"
  exit 0
fi
exec "$game" "${args[@]}"
