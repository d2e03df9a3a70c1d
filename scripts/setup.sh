#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the asset pipeline and
# the benchmarks need. The lists live in scripts/packages/*.txt, one package a
# line, '#' for comments. Quick when everything is present: it only calls
# apt-get when a package is missing.
#   scripts/setup.sh [EXTRA...]   also the lists scripts/packages/optional/EXTRA.txt
#                                 (for example `web`: the browser build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

lists=("$here"/packages/*.txt)
for extra in "$@"; do
  if [[ ! "$extra" =~ ^[a-z0-9-]+$ || ! -f "$here/packages/optional/$extra.txt" ]]; then
    echo "setup: no package list named '$extra' in $here/packages/optional" >&2
    exit 2
  fi
  lists+=("$here/packages/optional/$extra.txt")
done
wanted=$(cat "${lists[@]}" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u)
missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
