# Helpers for the sound recipes. A recipe is a bash fragment sourced by
# render.sh: it builds layers in the work folder $W with these helpers and
# leaves the finished sound in $W/out.wav. Levels inside a recipe are
# relative: render.sh matches the loudness of every sound afterwards.
#
# Layers are mono, 44.1 kHz, 32-bit float, so that mixing and filtering keep
# their precision until the final 16-bit step.

RATE=44100
FMT=(-r "$RATE" -c 1 -e floating-point -b 32)

# gen NAME LEN SYNTH [EFFECT...]: the layer NAME, LEN seconds of
# `synth LEN SYNTH` (SYNTH is split into words, e.g. "sine 800-400"), then
# the given sox effects. The synth's full scale is lowered by 6 dB first so
# that filters and reverbs have headroom.
gen() {
    local name=$1 len=$2 spec=$3
    shift 3
    # shellcheck disable=SC2086
    sox -R -n "${FMT[@]}" "$W/$name.wav" synth "$len" $spec gain -6 "$@"
}

# fx NAME SRC EFFECT...: the layer NAME made from the layer SRC by effects.
fx() {
    local name=$1 src=$2
    shift 2
    sox -R "$W/$src.wav" "${FMT[@]}" "$W/$name.wav.tmp.wav" "$@"
    mv "$W/$name.wav.tmp.wav" "$W/$name.wav"
}

# at NAME SRC DELAY: the layer SRC starting DELAY seconds later.
at() { fx "$1" "$2" pad "$3" 0; }

# mix NAME SRC:GAIN...: the sum of the layers, each times its linear gain.
# Keep the sum of gains near 1; render.sh sets the final level.
mix() {
    local name=$1 args=() item
    shift
    for item in "$@"; do
        args+=(-v "${item#*:}" "$W/${item%%:*}.wav")
    done
    if [[ $# -eq 1 ]]; then
        sox -R "${args[@]}" "${FMT[@]}" "$W/$name.wav"
    else
        sox -R -m "${args[@]}" "${FMT[@]}" "$W/$name.wav"
    fi
}

# cat_layers NAME SRC...: the layers one after the other.
cat_layers() {
    local name=$1 args=() item
    shift
    for item in "$@"; do args+=("$W/$item.wav"); done
    sox -R "${args[@]}" "${FMT[@]}" "$W/$name.wav"
}

# silence NAME LEN: LEN seconds of nothing.
silence() { sox -R -n "${FMT[@]}" "$W/$1.wav" trim 0 "$2"; }

# pluck NAME LEN FREQ [EFFECT...]: a bell-like note: a sine with a soft
# octave and twelfth, 3 ms attack and a fast exponential decay over LEN.
pluck() {
    local name=$1 len=$2 f=$3
    shift 3
    gen "$name.f" "$len" "sine $f" fade l 0.003 "$len" "$len"
    gen "$name.o" "$len" "sine $(awk "BEGIN{print $f*2}")" fade l 0.002 "$len" "$(awk "BEGIN{print $len*0.9}")"
    gen "$name.t" "$len" "sine $(awk "BEGIN{print $f*3}")" fade l 0.001 "$len" "$(awk "BEGIN{print $len*0.6}")"
    mix "$name" "$name.f:0.7" "$name.o:0.2" "$name.t:0.1"
    if [[ $# -gt 0 ]]; then fx "$name" "$name" "$@"; fi
}

# out SRC: marks the layer SRC as the finished sound.
out() { cp "$W/$1.wav" "$W/out.wav"; }
