#!/bin/sh
# Kill test: a seeded autoplay run is killed (SIGKILL) at random moments,
# again and again on one data folder, and after every kill savetool reads
# the folder as the game left it. Fails when:
#   - a file does not read (savetool's exit status), or a damaged copy
#     appears: a kill must never leave anything unreadable;
#   - coins, the best score or the launch count went back (coins less 150
#     for each skin that became owned), or a coin the trace saw
#     collected or paid is missing beyond the one whose write the kill may
#     have cut (the trace line comes just before the write);
#   - owned skins went back, or a purchase the trace saw is not owned
#     (checkPurchases below: the place for the half-done purchase check);
#   - temporary files of writers accumulate: every start that gets through
#     its launch removes those of the runs before it;
#   - a run did not start (the previous run's lock must die with it).
# At the end it prints the figures: kills, unreadable states, values lost.
#
#   kill_autoplay.sh PLINKZAR SAVETOOL ASSETS WORKDIR KILLS [SEED [MAX_MS]]
#
# MAX_MS (default 600) is the longest a run lives before its kill; each run
# lives a random 20 ms to MAX_MS, drawn from SEED, and plays seed SEED + i.
set -eu

game=$1
savetool=$2
assets=$3
work=$4
kills=$5
seed=${6:-20261224}
maxms=${7:-600}

rm -rf "$work"
mkdir -p "$work/data"
data="$work/data"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

pid=""
# A run the script does not get to kill (the script itself stopped) must
# not play on alone.
cleanup() {
    status=$?
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "kill test: FAILED after kill $i: $*"
    [ -f "$work/show.txt" ] && cat "$work/show.txt"
    exit 1
}

# value NAME: the stored value of a known key in the last savetool output.
value() {
    awk -v key="$1" '$1 == key { v = $2 } END { if (v ~ /^-?[0-9]+$/) print v; else print 0 }' \
        "$work/show.txt"
}

owned() {
    sed -n '/^shop data/,/^kept copy/ s/^  owned skins: //p' "$work/show.txt" | head -n 1
}

# Purchases: owned skins never go back, and every skin a trace saw bought
# is owned. Once the shop screen buys through the autoplayer, the coins
# paid are checked here too: a purchase is whole when its skin is owned and
# its price is gone from the balance, never one without the other.
checkPurchases() {
    for id in $lastOwned; do
        case " $(owned) " in
        *" $id "*) ;;
        *) fail "skin $id was owned and is not any more" ;;
        esac
    done
    for id in $(grep -o '"event":"shop_purchase","id":[0-9]*' "$work/trace.jsonl" |
        grep -o '[0-9]*$'); do
        case " $(owned) " in
        *" $id "*) ;;
        *) fail "skin $id was bought (trace) and is not owned" ;;
        esac
    done
}

delays=$(awk -v seed="$seed" -v n="$kills" -v max="$maxms" \
    'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%.3f\n", (20 + rand() * (max - 20)) / 1000 }')

writers=""
coins=0
best=0
launches=0
lastOwned=""
inFlight=0
collectedAll=0
rewardedAll=0
mostTemporaries=0
started=$(date +%s)
i=0
for delay in $delays; do
    i=$((i + 1))
    # A run killed before it opens its trace must not be read with the
    # trace of the run before.
    rm -f "$work/trace.jsonl"
    "$game" --headless --autoplay --frames 100000000 --seed $((seed + i)) --assets "$assets" \
        --data-dir "$data" --trace "$work/trace.jsonl" >"$work/game.txt" 2>&1 &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    [ "$status" -eq 137 ] || { cat "$work/game.txt"; fail "the game ended by itself (status $status) instead of being killed"; }

    if ! "$savetool" show "$data" >"$work/show.txt" 2>&1; then
        fail "savetool found something unreadable"
    fi
    if ls "$data" | grep -q '\.damaged-'; then
        fail "a damaged copy appeared: $(ls "$data" | grep '\.damaged-')"
    fi
    # A run that got through its launch has loaded the data folder, which
    # removes what earlier runs left; one killed before may leave theirs.
    touch "$work/trace.jsonl"
    if grep -q '"event":"scene"' "$work/trace.jsonl"; then
        writers="$pid"
    else
        writers="$writers $pid"
    fi
    temporaries=$(ls "$data" | grep -c '\.tmp-' || true)
    for temporary in $(ls "$data" | grep '\.tmp-' || true); do
        writer=$(echo "$temporary" | sed 's/.*\.tmp-\([0-9]*\)-.*/\1/')
        case " $writers " in
        *" $writer "*) ;;
        *) fail "$temporary is left from a run before the last start that loaded the folder" ;;
        esac
    done
    [ "$temporaries" -gt "$mostTemporaries" ] && mostTemporaries=$temporaries

    nowCoins=$(value coins)
    nowBest=$(value score_0)
    nowLaunches=$(value Ses)
    collected=$(grep -c '"event":"coin_collected"' "$work/trace.jsonl" || true)
    rewards=$(grep -o '"event":"coins","amount":[0-9]*' "$work/trace.jsonl" |
        awk -F: '{ s += $NF } END { print s + 0 }')
    # What the shop spent is counted from the skins that became owned, not
    # from the trace: a purchase writes the skin, then takes the coins, then
    # traces, so a kill may land after the coins went and before the line.
    gained=0
    for id in $(owned); do
        case " 2000 $lastOwned " in # 2000, the white ball, is never bought
        *" $id "*) ;;
        *) gained=$((gained + 1)) ;;
        esac
    done
    spent=$((gained * 150))
    [ "$nowCoins" -ge $((coins - spent)) ] || fail "coins went back from $coins to $nowCoins"
    [ "$nowBest" -ge "$best" ] || fail "the best score went back from $best to $nowBest"
    [ "$nowLaunches" -ge "$launches" ] || fail "the launch count went back from $launches to $nowLaunches"
    expected=$((coins + collected + rewards - spent))
    missing=$((expected - nowCoins))
    if [ "$missing" -gt 1 ]; then
        fail "$missing coins the trace saw collected are not stored ($expected expected, $nowCoins stored)"
    fi
    if [ "$missing" -eq 1 ]; then
        inFlight=$((inFlight + 1))
    fi
    checkPurchases
    collectedAll=$((collectedAll + collected))
    rewardedAll=$((rewardedAll + rewards))
    coins=$nowCoins
    best=$nowBest
    launches=$nowLaunches
    lastOwned=$(owned)
done
elapsed=$(($(date +%s) - started))
echo "kill test: $kills kills in ${elapsed}s: 0 unreadable states, 0 values lost" \
    "($collectedAll coins collected and $rewardedAll paid by videos, $coins stored: $inFlight" \
    "kills came between a coin and its write); at most $mostTemporaries temporary file left by a kill, removed by the next" \
    "start; best score $best; $launches launches counted; owned skins: ${lastOwned:-none}"
