#!/bin/sh
# Soak: the whole game played by the autoplayer, headless, under
# AddressSanitizer and UndefinedBehaviorSanitizer: many rounds with the
# menu, pauses, continues (taken and declined), rewarded videos, restarts,
# shop visits and fresh scenes. Builds the game in a tree of its own
# (reading the assets of the calling build rather than building them
# again), runs it and fails on any sanitizer report, a non-zero exit, or a
# run that did not go through rounds, both continue outcomes, a restart and
# a shop visit.
#
#   soak_asan.sh SOURCE_DIR TREE_DIR ASSETS_DIR FRAMES [SEED]
set -eu

src=$1
tree=$2
assets=$3
frames=$4
seed=${5:-20261223}

jobs=$(nproc 2>/dev/null || echo 2)
# The sanitizer preset of CMakePresets.json, in a tree of its own.
cmake -S "$src" --preset sanitizer -B "$tree" -DPLINKZAR_BUILD_TESTS=OFF \
    -DPLINKZAR_BUILD_ASSETS=OFF >"$tree.configure.log" 2>&1 || {
    cat "$tree.configure.log"
    exit 1
}
cmake --build "$tree" --target plinkzar -j "$jobs" >"$tree.build.log" 2>&1 || {
    tail -n 50 "$tree.build.log"
    exit 1
}

run="$tree/soak-run"
rm -rf "$run"
mkdir -p "$run/data"
log="$run/output.txt"
status=0
# Full stacks on allocation, so that the suppressions can name the function
# that opened a font rather than the library that allocated for it.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0 \
LSAN_OPTIONS=suppressions=$(dirname "$0")/soak_lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$tree/hosts/desktop/plinkzar" --headless --autoplay --frames "$frames" --seed "$seed" \
    --assets "$assets" --data-dir "$run/data" --trace "$run/trace.jsonl" >"$log" 2>&1 || status=$?

if [ "$status" -ne 0 ] || grep -q -e "ERROR: AddressSanitizer" -e "ERROR: LeakSanitizer" \
    -e "runtime error:" "$log"; then
    echo "soak failed (exit $status):"
    tail -n 80 "$log"
    exit 1
fi
count() { grep -c "$1" "$run/trace.jsonl" || true; }
rounds=$(count '"event":"game_start"')
ends=$(count '"name":"gameover","shown":true')
taken=$(count '"outcome":"accepted"')
declined=$(count '"outcome":"declined"')
restarts=$(count '"button","name":"restart"')
menus=$(count '"button","name":"main_menu"')
shops=$(count '"name":"shop","shown":true')
bought=$(count '"event":"shop_purchase"')
echo "soak: $frames frames, $rounds rounds, $ends game-over screens, continues $taken taken" \
    "and $declined declined, $restarts restarts, $menus main menus," \
    "$shops shop visits ($bought skins bought), no sanitizer report"
[ "$rounds" -gt 1 ] && [ "$taken" -gt 0 ] && [ "$declined" -gt 0 ] && [ "$restarts" -gt 0 ] &&
    [ "$shops" -gt 0 ]
