#!/usr/bin/env bash
# render.sh RECIPE OUTPUT.mp3: makes one game sound from its recipe.
#
# The recipe (a bash fragment, see lib.sh) synthesises the raw sound with sox.
# This script then cleans it (a high-pass against rumble and DC, short fades
# at both ends against clicks, the silent tail trimmed and 50 ms of silence
# added, without which lame loses the shortest sounds), matches its loudness
# to the rest of the set and encodes it as mono MP3 with lame.
#
# Loudness: short effects are judged by their loudest moment, so the measure
# is the RMS of its loudest 50 ms. Every sound is brought to
# TARGET_RMS dB plus the recipe's LEVEL offset, but never with its sample
# peak above PEAK_CEILING dB. A recipe that sets LOOP=1 keeps its exact
# length (no trim, no end fades) so that it repeats in time.
#
# Any failure exits non-zero with the recipe's name, which fails the build.
set -euo pipefail

recipe=$1
output=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
TARGET_RMS=-15
PEAK_CEILING=-1

fail() {
    echo "sound recipe $recipe: $*" >&2
    exit 1
}

W=$(mktemp -d)
if [[ -n "${KEEP:-}" ]]; then
    echo "work folder: $W" >&2
else
    trap 'rm -rf "$W"' EXIT
fi

# The recipe runs in its own shell, so that any failing step stops it (errexit
# would be off inside a sourced file tested with ||). It hands back its LEVEL
# and LOOP settings in a file.
export W
bash -euo pipefail -c 'LEVEL=0; LOOP=0; source "$1"; source "$2"; declare -p LEVEL LOOP >"$W/vars"' \
    render "$here/lib.sh" "$recipe" || fail "the recipe failed"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck disable=SC1091
source "$W/vars"
[[ -s "$W/out.wav" ]] || fail "the recipe made no out.wav"

if [[ "$LOOP" == 1 ]]; then
    sox -R "$W/out.wav" "${FMT[@]}" "$W/clean.wav" gain -n -6 highpass 40 || fail "cleaning failed"
else
    # Trim what is below -70 dB at the end, then fade 2 ms in and 8 ms out.
    sox -R "$W/out.wav" "${FMT[@]}" "$W/trimmed.wav" gain -n -6 highpass 40 \
        reverse silence 1 0.002 -70d reverse || fail "cleaning failed"
    sox -R "$W/trimmed.wav" "${FMT[@]}" "$W/clean.wav" fade h 0.002 -0 0.008 pad 0 0.05 ||
        fail "cleaning failed"
fi

# The loudest 50 ms window (5 ms hops) and the sample peak, in dB. sox's own
# windowed figure is unreliable for sounds only a few windows long.
read -r rms peak < <(sox "$W/clean.wav" -t dat - | awk -v rate="$RATE" '
    /^;/ { next }
    { s[n++] = $2 * $2; a = $2 < 0 ? -$2 : $2; if (a > pk) pk = a }
    END {
        win = int(rate * 0.05); hop = int(rate * 0.005); if (win > n) win = n
        sum = 0; for (i = 0; i < win; i++) sum += s[i]; best = sum
        for (start = hop; start + win <= n; start += hop) {
            for (i = start - hop; i < start; i++) sum -= s[i]
            for (i = start + win - hop; i < start + win; i++) sum += s[i]
            if (sum > best) best = sum
        }
        if (best <= 0 || pk <= 0) { print "-inf -inf"; exit }
        printf "%.2f %.2f\n", 10 * log(best / win) / log(10), 20 * log(pk) / log(10)
    }') || fail "measuring failed"
[[ -n "$rms" && "$rms" != "-inf" ]] || fail "the sound is silent"
gain=$(awk -v t="$TARGET_RMS" -v l="$LEVEL" -v r="$rms" -v p="$peak" -v c="$PEAK_CEILING" \
    'BEGIN { g = t + l - r; if (p + g > c) g = c - p; printf "%.2f", g }')

mkdir -p "$(dirname "$output")"
sox -R "$W/clean.wav" -r "$RATE" -c 1 -b 16 -e signed-integer "$W/final.wav" gain "$gain" ||
    fail "levelling failed"
lame --quiet --noreplaygain -m m -b 128 "$W/final.wav" "$W/final.mp3" || fail "encoding failed"
mv "$W/final.mp3" "$output"
