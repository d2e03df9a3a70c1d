#!/bin/sh
# The game in a real window on a virtual display, played with the keyboard
# and the mouse as a person would (xdotool, under a window manager so that
# full screen and minimising work as on a desktop), and checked through its
# trace and pictures of the screen:
#   - M turns the sound off (the stored switch says so afterwards);
#   - a click on Play starts a round: the mouse maps into the frame;
#   - Space fires a volley; P pauses, P continues;
#   - in a window resized to another shape, a click on the HUD's pause
#     button (mapped through the scaling) pauses; Escape continues;
#   - F11 fills the screen with the frame centred between dark bars, and
#     F11 again gives the window back;
#   - another window taking the focus pauses the round;
#   - minimising is the background, restoring the foreground;
#   - the recording of all that replays headless to the same trace.
#
#   window_controls.sh PLINKZAR SAVETOOL WORKDIR
# Run it under a virtual display: xvfb-run -a -s "-screen 0 1280x1024x24" sh window_controls.sh ...
set -eu

game=$1
savetool=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data" "$work/other" "$work/replay"
export SDL_AUDIODRIVER=dummy
trace=$work/trace.jsonl

fail() {
    echo "window controls: $*" >&2
    echo "--- the trace, less sounds:" >&2
    grep -v '"event":"sound"' "$trace" | tail -n 25 >&2 || true
    exit 1
}

pids=""
cleanup() {
    for p in $pids; do
        kill "$p" 2>/dev/null || true
    done
}
trap cleanup EXIT

openbox >"$work/openbox.log" 2>&1 &
pids="$pids $!"
sleep 1

"$game" --seed 3 --data-dir "$work/data" --trace "$trace" --record "$work/run.input" \
    >"$work/game.log" 2>&1 &
gamepid=$!
pids="$pids $gamepid"

# Waits until the trace holds a line matching $1 (an extended regex) more
# than $2 times (default 0).
wait_for() {
    n=0
    while [ "$(grep -c -E "$1" "$trace" 2>/dev/null || true)" -le "${2:-0}" ]; do
        n=$((n + 1))
        [ $n -le 600 ] || fail "no trace line matching $1 within 30 s"
        sleep 0.05
    done
}
count() {
    grep -c -E "$1" "$trace" 2>/dev/null || true
}

# The first window matching xdotool search's arguments; a search may fail
# while windows come and go (a window gone midway is an X error), so it is
# tried again.
find_window() {
    n=0
    while :; do
        found=$(xdotool search "$@" 2>/dev/null | head -n 1 || true)
        [ -z "$found" ] || break
        n=$((n + 1))
        [ $n -le 600 ] || fail "no window for xdotool search $*"
        sleep 0.05
    done
    echo "$found"
}

window=$(find_window --name '^Plinkzar$')
wait_for '"name":"loading","shown":false'
xdotool windowactivate --sync "$window"
sleep 0.3

# Clicks the frame point at fractions FX FY (origin bottom-left) of the
# 540 x 960 frame, through the fit of the window's present size.
click_frame() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xy=$(awk -v w="$WIDTH" -v h="$HEIGHT" -v fx="$1" -v fy="$2" 'BEGIN {
        s = w / 540; if (h / 960 < s) s = h / 960
        printf "%d %d", (w - 540 * s) / 2 + fx * 540 * s, (h - 960 * s) / 2 + (1 - fy) * 960 * s }')
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $xy click 1
}

xdotool key m
sleep 0.3
click_frame 0.5 0.425 # Play
wait_for '"event":"game_start"'
wait_for '"event":"reloaded"'
sleep 0.3
xdotool key space
wait_for '"event":"volley_fired"'
xdotool key p
wait_for '"event":"pause"'
xdotool key p
wait_for '"event":"resume"'

xdotool windowsize --sync "$window" 900 500
sleep 0.5
click_frame 0.076 0.96 # the HUD's pause button
wait_for '"event":"button","name":"pause"'
xdotool key Escape
wait_for '"event":"resume"' 1

xdotool key F11
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] || fail "F11 gave a window of ${WIDTH}x$HEIGHT"
import -window root "$work/fullscreen.png"
# The frame is 1024 high, 576 wide, centred: bars of 352 at the sides.
bar=$(convert "$work/fullscreen.png" -format '%[pixel:p{100,512}]' info:)
floor=$(convert "$work/fullscreen.png" -format '%[pixel:p{640,1010}]' info:)
case "$bar" in *"(0,0,0)"* | black) ;; *) fail "the bar left of the frame is $bar, not black" ;; esac
case "$floor" in *"(0,0,0)"* | black) fail "the frame's floor is black: the frame is not drawn there" ;; esac
xdotool key F11
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 900 ] && [ "$HEIGHT" -eq 500 ] || fail "F11 again gave ${WIDTH}x$HEIGHT, not 900x500"

# Another window takes the focus: the round pauses.
pauses=$(count '"event":"pause"')
"$game" --frames 90 --no-save --data-dir "$work/other" >/dev/null 2>&1 &
other=$!
pids="$pids $other"
otherwindow=$(find_window --pid "$other")
xdotool windowactivate --sync "$otherwindow" 2>/dev/null || true
wait_for '"event":"focus_lost"'
wait_for '"event":"pause"' "$pauses"
wait "$other" || true

xdotool windowminimize --sync "$window"
wait_for '"event":"background"'
xdotool windowactivate --sync "$window"
wait_for '"event":"foreground"'
sleep 0.3

xdotool windowactivate --sync "$window"
xdotool key alt+F4 # the window manager's close
n=0
while kill -0 "$gamepid" 2>/dev/null; do
    n=$((n + 1))
    [ $n -le 100 ] || fail "the window did not close"
    sleep 0.05
done
wait "$gamepid" || fail "the game exited with $? ($(tail -n 3 "$work/game.log"))"

"$savetool" show "$work/data" | grep -q 'gamemusic  *false' || fail "M did not turn the music off"

"$game" --headless --input "$work/run.input" --data-dir "$work/replay" \
    --trace "$work/replayed.jsonl" >"$work/replay.log" 2>&1 || fail "the replay failed"
cmp -s "$trace" "$work/replayed.jsonl" ||
    fail "the headless replay's trace differs: $(diff "$trace" "$work/replayed.jsonl" | head -n 6)"
echo "window controls: keys, mouse, resize, full screen, focus, minimise and the replay all hold"
