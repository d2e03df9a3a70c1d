#!/bin/sh
# make_atlas.sh REGIONS SCALE OUT.atlas
#
# Writes the atlas of one scale folder from the region table of the page at
# full scale (NAME.regions: a "page FILE WIDTH HEIGHT" line, then one
# "NAME X Y WIDTH HEIGHT" line per region). Every number is multiplied by
# SCALE, which must give whole pixels (the tables use multiples of 4); the
# regions are neither turned nor stripped, so orig is the size and the
# offset is 0.
set -eu
regions=$1 scale=$2 out=$3
tmp=$out.tmp
awk -v s="$scale" -v src="$regions" '
    function px(v,   r) {
        r = v * s
        if (r != int(r)) { printf "%s: %s × %s is not a whole pixel\n", src, v, s > "/dev/stderr"; bad = 1; exit 1 }
        return r
    }
    /^[ \t]*(#|$)/ { next }
    $1 == "page" {
        if (NF != 4) { print src ": bad page line" > "/dev/stderr"; bad = 1; exit 1 }
        printf "\n%s\nsize: %d,%d\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", $2, px($3), px($4)
        pages++
        next
    }
    {
        if (NF != 5 || !pages) { print src ": bad region line: " $0 > "/dev/stderr"; bad = 1; exit 1 }
        w = px($4); h = px($5)
        printf "%s\n  rotate: false\n  xy: %d, %d\n  size: %d, %d\n  orig: %d, %d\n  offset: 0, 0\n  index: -1\n", $1, px($2), px($3), w, h, w, h
    }
    END { if (bad || !pages) exit 1 }
' "$regions" >"$tmp" || { rm -f "$tmp"; echo "make_atlas.sh: $regions failed" >&2; exit 1; }
mv "$tmp" "$out"
