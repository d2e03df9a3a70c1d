#!/usr/bin/env bash
# The frame-cost figures of two build trees side by side in one run: the
# field against bare Box2D (empty, tiles, heavy), the engine's drawing
# against raw SDL, and the allocations per frame, each benchmark run for
# both trees in turn, ROUNDS times (a loaded machine shows in the spread).
#   bench/side_by_side.sh BEFORE_TREE AFTER_TREE [ROUNDS]
# Build the trees optimised, e.g. BUILD_DIR=/tmp/before scripts/build.sh in
# each checkout. bench/callgrind_side_by_side.sh gives instruction counts.
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 BEFORE_TREE AFTER_TREE [ROUNDS]" >&2
  exit 2
fi
rounds="${3:-3}"
for ((r = 1; r <= rounds; ++r)); do
  for side in before after; do
    tree=$1
    [[ $side == after ]] && tree=$2
    {
      "$tree/bench/gameplay_field_bench" --benchmark_filter='Empty|Tiles/|Heavy' --benchmark_format=csv 2>/dev/null
      "$tree/bench/engine_render_bench" --benchmark_format=csv 2>/dev/null
      "$tree/bench/gameplay_allocations_bench" --benchmark_format=csv 2>/dev/null
    } | python3 -c '
import csv, sys
figures, header = {}, None
for row in csv.reader(l for l in sys.stdin if l.startswith(("name,", "\"BM_"))):
    if row[0] == "name":
        header = row
        continue
    figures[row[0].split("/")[0][3:]] = dict(zip(header, row))
def get(name, key):
    return float(figures[name][key])
out = sys.argv[1] + ":"
for part in ("Empty", "Tiles", "Heavy"):
    n = "FieldVersusBare" + part
    out += " %s %.3f (%.2f/%.2f us) |" % (part, get(n, "ratio"), get(n, "field_us"), get(n, "bare_us"))
n = "EngineVersusRawSdl"
out += " drawing overhead %.3f (%.2f/%.2f us, raster %.0f us) |" % (
    get(n, "overhead"), get(n, "engine_us"), get(n, "raw_us"), get(n, "raster_us"))
n = "EngineVersusRawSdlMoving"
if n in figures:
    out += " moving %.3f (%.2f/%.2f us) |" % (get(n, "overhead"), get(n, "engine_us"), get(n, "raw_us"))
n = "AllocationsPerFrame"
out += " allocations %.3f, lead in flight %.3f" % (get(n, "allocs_per_frame"), get(n, "allocs_per_quiet"))
print(out)' "$side"
  done
done
