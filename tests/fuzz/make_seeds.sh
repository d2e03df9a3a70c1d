#!/bin/sh
# Seed corpora of the fuzz targets, made from the real assets, from save
# files the game itself writes, and from the seeds in seeds/TARGET/ (made by
# hand, or inputs that once found a fault).
#
#   make_seeds.sh SOURCE_DIR ASSETS_DIR PLINKZAR OUT_DIR
set -eu
src=$1
assets=$2
game=$3
out=$4

rm -rf "$out"
mkdir -p "$out"
for t in letter_form kv_store_file shop_file property_list shapes_file atlas \
         skeleton_json skeleton_binary input_script command_line; do
    mkdir -p "$out/$t"
done

# Save files: two short seeded autoplay runs on one folder, so the shop data
# has a previous version and the store holds coins.
save="$out/.save"
mkdir -p "$save"
for seed in 1 2; do
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$game" --headless --autoplay --frames 3000 \
        --seed "$seed" --assets "$assets" --data-dir "$save" >/dev/null 2>&1
done
cp "$save/storage.kv" "$out/kv_store_file/storage.kv"
cp "$save/qorvex00" "$out/shop_file/qorvex00"
cp "$save/qorvex00.prev" "$out/shop_file/qorvex00.prev"
cp "$save/qorvex00" "$out/letter_form/qorvex00"
# Every enciphered name and value of the store is a letter form.
n=0
tail -n +2 "$save/storage.kv" | grep "$(printf '\t')" | tr '\t' '\n' | while read -r form; do
    n=$((n + 1))
    printf '%s' "$form" >"$out/letter_form/entry-$n"
done
rm -rf "$save"

cp "$assets/physics/shapes.plist" "$out/property_list/"
cp "$assets/physics/shapes.plist" "$out/shapes_file/"
find "$assets" -name '*.atlas' | while read -r f; do
    cp "$f" "$out/atlas/$(echo "${f#$assets/}" | tr '/' '_')"
done
find "$assets/spine" -name '*.json' -exec cp {} "$out/skeleton_json/" \;
find "$assets/spine" -name '*.skel' -exec cp {} "$out/skeleton_binary/" \;
cp "$src"/tests/hosts/*.input "$out/input_script/"
# Hand-made seeds, and inputs that once found a fault (kept so they stay
# mended).
for t in "$src"/tests/fuzz/seeds/*/; do
    cp "$t"* "$out/$(basename "$t")/"
done

for t in "$out"/*/; do
    [ -n "$(ls -A "$t")" ] || { echo "make_seeds: no seeds for $(basename "$t")"; exit 1; }
done
echo "make_seeds: seeds in $out"
