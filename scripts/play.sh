#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to the game, for example
#   scripts/play.sh --headless --frames 120 --screenshot 60:/tmp/a.png
# Without a display (no $DISPLAY and no Wayland) it runs headless on its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && ! " ${args[*]-} " == *" --headless "* ]]; then
  shot="$root/build/play-headless.png"
  echo "play: no display found; playing 600 frames headless with the autoplayer (pass --headless yourself to choose)"
  args=(--headless --frames 600 --autoplay --screenshot "599:$shot" "${args[@]}")
  "$root/build/hosts/desktop/plinkzar" "${args[@]}"
  echo "play: the last frame is in $shot"
  exit 0
fi
exec "$root/build/hosts/desktop/plinkzar" "${args[@]}"
