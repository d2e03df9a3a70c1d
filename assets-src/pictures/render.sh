#!/bin/sh
# Renders one SVG picture for one size class.
#
#   render.sh RSVG_CONVERT IM_CONVERT SOURCE.svg OUT.(png|jpg) NUM DEN
#
# The SVG's own width and height (whole pixels on its root element) are its
# size in the "HDR" class; the output is that size times NUM/DEN, rounded to
# the nearest pixel (at least 1). A .jpg output is rendered to PNG first and
# flattened onto the picture's own background by ImageMagick.
#
# The result is written to a temporary file and moved into place only when
# every step succeeded, so a failed render never leaves a file that looks up
# to date. Any failure names the source and exits non-zero.
set -u
rsvg=$1 convert=$2 src=$3 out=$4 num=$5 den=$6

fail() {
    echo "error: cannot render picture $src: $*" >&2
    rm -f "$tmp" "$tmp.png"
    exit 1
}
tmp="$out.tmp$$"

# The root element's width and height, as whole numbers of pixels.
root=$(tr '\n' ' ' <"$src" | sed -n 's/.*<svg\([^>]*\)>.*/\1/p')
w=$(printf '%s' "$root" | sed -n 's/.*[[:space:]]width="\([0-9][0-9]*\)".*/\1/p')
h=$(printf '%s' "$root" | sed -n 's/.*[[:space:]]height="\([0-9][0-9]*\)".*/\1/p')
[ -n "$w" ] && [ -n "$h" ] || fail 'the <svg> element needs whole-pixel width and height attributes'

ow=$(( (w * num + den / 2) / den ))
oh=$(( (h * num + den / 2) / den ))
[ "$ow" -ge 1 ] || ow=1
[ "$oh" -ge 1 ] || oh=1

mkdir -p "$(dirname "$out")" || fail "cannot create the folder of $out"
case "$out" in
*.jpg)
    "$rsvg" --width="$ow" --height="$oh" --format=png --output="$tmp.png" "$src" ||
        fail 'rsvg-convert failed'
    "$convert" "$tmp.png" -background '#0f0f0f' -alpha remove -alpha off \
        -strip -sampling-factor 4:4:4 -quality 92 "jpg:$tmp" || fail 'JPEG conversion failed'
    rm -f "$tmp.png"
    ;;
*.png)
    "$rsvg" --width="$ow" --height="$oh" --format=png --output="$tmp" "$src" ||
        fail 'rsvg-convert failed'
    ;;
*) fail "unknown output type $out" ;;
esac
mv -f "$tmp" "$out" || fail "cannot write $out"
