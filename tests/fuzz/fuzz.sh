#!/bin/sh
# The fuzz tree and fuzz runs: every target of tests/fuzz built with clang's
# libFuzzer, AddressSanitizer and UBSan in a tree of its own.
#
#   fuzz.sh build SOURCE_DIR TREE
#       configures (clang, PLINKZAR_FUZZ) and builds the targets and the
#       sanitized game into TREE.
#   fuzz.sh run TREE TARGET SECONDS SEEDS_DIR
#       fuzzes one target for SECONDS; the corpus it grows lives in
#       TREE/corpus/TARGET (seeded from SEEDS_DIR) and carries over to the
#       next run; a crash is saved in TREE/crashes/TARGET and fails the run.
#   fuzz.sh long [MINUTES] [TARGET...]
#       the long run, from a built worktree: builds a fuzz tree of its own
#       in build/fuzz-long (so the test suite's short runs can go on beside
#       it), makes the seeds, and fuzzes every target (or the ones named)
#       for MINUTES (default 10), four at a time; prints the result of each
#       and exits non-zero if any found a fault.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
targets="letter_form kv_store_file shop_file property_list shapes_file atlas skeleton_json
skeleton_binary input_script command_line"

build() {
    src=$1
    tree=$2
    mkdir -p "$tree"
    generator=""
    command -v ninja >/dev/null && [ ! -f "$tree/CMakeCache.txt" ] && generator="-G Ninja"
    # shellcheck disable=SC2086
    CC=clang CXX=clang++ cmake -S "$src" -B "$tree" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPLINKZAR_FUZZ=ON -DPLINKZAR_SANITIZE=ON -DPLINKZAR_BUILD_TESTS=OFF \
        -DPLINKZAR_BUILD_BENCH=OFF -DPLINKZAR_BUILD_ASSETS=OFF \
        "-DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined -fsanitize-ignorelist=$here/sanitizer_ignore.txt" \
        >"$tree.configure.log" 2>&1 || {
        cat "$tree.configure.log"
        exit 1
    }
    jobs=$(nproc 2>/dev/null || echo 2)
    [ "$jobs" -gt 8 ] && jobs=8
    cmake --build "$tree" --target fuzz_targets plinkzar -j "$jobs" >"$tree.build.log" 2>&1 || {
        tail -n 60 "$tree.build.log"
        exit 1
    }
    echo "fuzz: tree built in $tree"
}

run() {
    tree=$1
    target=$2
    seconds=$3
    seeds=$4
    corpus="$tree/corpus/$target"
    crashes="$tree/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    cp -n "$seeds"/* "$corpus/" 2>/dev/null || true
    log="$tree/logs/$target.log"
    mkdir -p "$tree/logs"
    status=0
    # The file readers' scratch folders, removed whatever way the run ends.
    scratch_parent=/dev/shm
    [ -d /dev/shm ] && [ -w /dev/shm ] || scratch_parent=${TMPDIR:-/tmp}
    scratch=$(mktemp -d "$scratch_parent/plinkzar-fuzz-$target-XXXXXX")
    PLINKZAR_FUZZ_SCRATCH=$scratch \
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
        "$tree/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" >"$log" 2>&1 || status=$?
    rm -rf "$scratch"
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    size=$(ls "$corpus" | wc -l)
    if [ "$status" -ne 0 ]; then
        echo "fuzz $target: FAULT after $runs runs (exit $status); input in $crashes"
        grep -m 20 -E 'ERROR|runtime error|fuzz check failed|SUMMARY|#[0-9]+ 0x' "$log" || tail -n 30 "$log"
        return 1
    fi
    echo "fuzz $target: $runs runs in ${seconds}s, no fault (corpus $size inputs)"
}

long() {
    minutes=${1:-10}
    [ $# -gt 0 ] && shift
    [ $# -gt 0 ] && targets=$*
    root=$(cd "$here/../.." && pwd)
    tree="$root/build/fuzz-long"
    seeds="$tree/seeds"
    [ -x "$root/build/hosts/desktop/plinkzar" ] || {
        echo "fuzz: build the worktree first (scripts/build.sh)"
        exit 2
    }
    build "$root" "$tree"
    sh "$here/make_seeds.sh" "$root" "$root/build/assets" "$root/build/hosts/desktop/plinkzar" "$seeds"
    results="$tree/long-results"
    rm -rf "$results"
    mkdir -p "$results"
    echo "$targets" | tr ' ' '\n' | grep -v '^$' |
        xargs -P 4 -I{} sh -c "sh '$here/fuzz.sh' run '$tree' {} $((minutes * 60)) '$seeds/{}' >'$results/{}.txt' 2>&1; echo \$? >'$results/{}.status'"
    failed=0
    for t in $targets; do
        cat "$results/$t.txt"
        [ "$(cat "$results/$t.status")" = 0 ] || failed=1
    done
    exit $failed
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
build) build "$@" ;;
run) run "$@" ;;
long) long "$@" ;;
*)
    sed -n '2,20p' "$0"
    exit 2
    ;;
esac
