#!/bin/sh
# Draws every picture of one size class on one PNG, each with its name and
# pixel size, on the game's dark background, so that the whole set can be
# reviewed at a glance. Pictures that the game tints are shown a second time
# as the game tints them (tints.txt beside this script).
#
#   contactsheet.sh CONVERT MONTAGE FONT OUT.png CLASS ASSETS_DIR [EXTRA_DIR...]
#
# CONVERT and MONTAGE are ImageMagick's programs, FONT the font file for the
# labels. The pictures are those under ASSETS_DIR/CLASS. Each EXTRA_DIR adds
# the PNGs under EXTRA_DIR/CLASS (for example frames rendered from the
# skeletal animations), labelled with the EXTRA_DIR's name and their path.
set -eu
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
    sed -n '2,/^set -eu/p' "$0" | sed -e '/^set -eu/d' -e 's/^# \{0,1\}//'
    exit 0
fi
if [ $# -lt 6 ]; then
    echo "usage: contactsheet.sh CONVERT MONTAGE FONT OUT.png CLASS ASSETS_DIR [EXTRA_DIR...]" >&2
    exit 2
fi
convert=$1 montage=$2 font=$3 out=$4 class=$5 assets=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tab=$(printf '\t')

# The montage's arguments, one per line: "-label", the label, the file.
args=$work/args
: >"$args"
pictures=0
# A cell is 260 pixels wide (200 of picture, 30 of margin each side); a
# label longer than about 26 characters would run into its neighbours, so
# it is broken into lines after a "/", "-", "_" or " ".
wrap_label() { # label: the label with "\n" between its lines
    printf '%s\n' "$1" | awk -v max=26 '{
        line = ""; out = ""; rest = $0
        while (length(rest) > 0) {
            if (match(rest, /[^\/_ -]*[\/_ -]?/) == 0 || RLENGTH == 0) { RLENGTH = length(rest) }
            piece = substr(rest, 1, RLENGTH); rest = substr(rest, RLENGTH + 1)
            while (length(piece) > max) {  # a piece too long alone is cut
                if (line != "") { out = out line "\\n"; line = "" }
                out = out substr(piece, 1, max) "\\n"; piece = substr(piece, max + 1)
            }
            if (line != "" && length(line piece) > max) { out = out line "\\n"; line = "" }
            line = line piece
        }
        printf "%s", out line
    }'
}
add_cell() { # label file
    size=$("$convert" "$2" -format '%wx%h' info:)
    printf -- '-label\n%s\\n%s\n%s\n' "$(wrap_label "$1")" "$size" "$2" >>"$args"
}

list_pictures() { # folder: relative paths of its pictures, sorted
    (cd "$1" && find . -type f \( -name '*.png' -o -name '*.jpg' \) | sed 's|^\./||' | LC_ALL=C sort)
}

[ -d "$assets/$class" ] || { echo "contactsheet: no pictures in $assets/$class" >&2; exit 1; }
list_pictures "$assets/$class" >"$work/pictures"
while IFS= read -r file; do
    add_cell "$file" "$assets/$class/$file"
    pictures=$((pictures + 1))
    # Every tint the game gives the picture, one line each in tints.txt.
    sed -e 's/#.*//' "$here/tints.txt" | awk -v n="$file" '$1 == n { print $2 }' >"$work/tints"
    while IFS= read -r tint; do
        tinted=$work/tinted$pictures-$(echo "$tint" | tr ',' '_').png
        # The game multiplies each channel by the tint, as here.
        factors=$(echo "$tint" | awk -F, '{ printf "%.6f %.6f %.6f", $1 / 255, $2 / 255, $3 / 255 }')
        fr=${factors%% *} rest=${factors#* }
        fg=${rest%% *} fb=${rest#* }
        "$convert" "$assets/$class/$file" -channel R -evaluate multiply "$fr" \
            -channel G -evaluate multiply "$fg" -channel B -evaluate multiply "$fb" +channel "$tinted"
        add_cell "$file × $tint" "$tinted"
    done <"$work/tints"
done <"$work/pictures"

for extra in "$@"; do
    [ -d "$extra/$class" ] || continue
    tag=$(basename "$extra")
    list_pictures "$extra/$class" | while IFS= read -r file; do
        echo "$tag/$file$tab$extra/$class/$file"
    done >"$work/extra"
    while IFS="$tab" read -r label file; do
        add_cell "$label" "$file"
        pictures=$((pictures + 1))
    done <"$work/extra"
done

set --
while IFS= read -r line; do set -- "$@" "$line"; done <"$args"
"$montage" -background '#0f0f0f' -fill '#b4b4b4' -font "$font" -pointsize 14 \
    "$@" -tile 8x -geometry '200x200>+30+16' "$work/sheet.png"
"$convert" "$work/sheet.png" -background '#0f0f0f' -gravity north -splice 0x70 \
    -font "$font" -pointsize 34 -fill '#fcb200' \
    -annotate +0+18 "Plinkzar  $class  ($pictures pictures)" "$out"
echo "contactsheet: $out"
