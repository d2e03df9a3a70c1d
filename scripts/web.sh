#!/usr/bin/env bash
# Sets up, builds and serves the game as a web page:
#   scripts/web.sh            build, then serve on http://127.0.0.1:8080/
#   scripts/web.sh --build    build only (the page is in build/web/game/site)
# WEB_PORT picks another port; WEB_BIND=0.0.0.0 serves to the local network
# too (a phone on the same network can then play it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" web
"$root/scripts/build.sh"
"$root/scripts/web-build.sh" "$root/build/web"
[[ "${1:-}" == "--build" ]] && exit 0
site="$root/build/web/game/site"
port="${WEB_PORT:-8080}"
bind="${WEB_BIND:-127.0.0.1}"
echo "web: serving $site"
echo "web: open http://$([[ "$bind" == 0.0.0.0 ]] && hostname -I | awk '{print $1}' || echo "$bind"):$port/  (Ctrl-C stops)"
exec /usr/bin/python3 -m http.server --bind "$bind" --directory "$site" "$port"
