#!/usr/bin/env bash
# Instruction counts (valgrind's callgrind) of two build trees side by side:
# repeatable where timings are not on a loaded machine.
#   bench/callgrind_side_by_side.sh BEFORE_TREE AFTER_TREE [OUTDIR]
# Field: the Director's frames called from the measuring loop of
# gameplay_field_bench (empty, tiles, heavy) against the bare world's
# b2World::Step and b2Body::SetTransform called from the same loop.
# Drawing: Director::drawScene in engine_render_bench against the raw
# loop's SDL calls (the raw loop's own few instructions are left out, so the
# overhead shown is a little high), for the still scene and the moving one
# (a tree without the moving one shows 0 there). All runs go in parallel,
# one per core.
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 BEFORE_TREE AFTER_TREE [OUTDIR]" >&2
  exit 2
fi
out="${3:-$(mktemp -d)}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
before="$(cd "$1" && pwd)"
after="$(cd "$2" && pwd)"
for side in before after; do
  tree=$before
  [[ $side == after ]] && tree=$after
  for part in Empty Tiles Heavy; do
    filter=$part
    [[ $part == Tiles ]] && filter='Tiles/'
    valgrind --tool=callgrind --callgrind-out-file="$out/$side-$part.out" \
      "$tree/bench/gameplay_field_bench" --benchmark_filter="$filter" >/dev/null 2>&1 &
  done
  valgrind --tool=callgrind --callgrind-out-file="$out/$side-draw.out" \
    "$tree/bench/engine_render_bench" --benchmark_filter='RawSdl/' >/dev/null 2>&1 &
  valgrind --tool=callgrind --callgrind-out-file="$out/$side-drawmoving.out" \
    "$tree/bench/engine_render_bench" --benchmark_filter='Moving' >/dev/null 2>&1 &
done
wait
# Read from outside any source tree: callgrind_annotate names functions
# differently where it finds their sources.
cd /
for side in before after; do
  for part in Empty Tiles Heavy; do
    callgrind_annotate --tree=caller --inclusive=yes "$out/$side-$part.out" 2>/dev/null |
      python3 -c '
import re, sys
lines = sys.stdin.read().split("\n")
def count(line):
  return int(line.split()[0].replace(",", ""))
field = bare = 0
for i, line in enumerate(lines):
  if not re.search(r"\*  .*(engine::Director::mainLoop\(float\) \[|b2World::Step|b2Body::SetTransform)", line):
      continue
  j = i - 1
  while j >= 0 and "<" in lines[j] and lines[j].strip()[:1].isdigit():
      if "measureSideBySide" in lines[j]:
          if "mainLoop" in line:
              field += count(lines[j])
          else:
              bare += count(lines[j])
      j -= 1
print("%s %s: field %d, bare %d, ratio %.3f" % (sys.argv[1], sys.argv[2], field, bare, field / bare if bare else 0))
' "$side" "$part"
done
  for scene in draw drawmoving; do
  callgrind_annotate --tree=calling --inclusive=yes "$out/$side-$scene.out" 2>/dev/null |
    python3 -c '
import re, sys
lines = sys.stdin.read().split("\n")
engine = raw = 0
for i, line in enumerate(lines):
    if not re.search(r"\*  .*(BM_EngineVersusRawSdl|measure\(benchmark::State)", line):
        continue
    j = i + 1
    while j < len(lines) and lines[j].strip():
        n = int(lines[j].split()[0].replace(",", ""))
        if "Director::drawScene" in lines[j]:
            engine += n
        elif re.search(r"SDL_(RenderCopyExF|RenderFillRectF|SetTextureColorMod|SetTextureAlphaMod|SetRenderDrawColor|RenderClear) ", lines[j]):
            raw += n
        j += 1
print("%s %s: engine %d, raw SDL calls %d, overhead %.3f" % (sys.argv[1], sys.argv[2], engine, raw, engine / raw - 1 if raw else 0))
' "$side" "$scene"
  done
done
echo "profiles in $out"
