#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lays out the third photo collection for scripts/photo-eval.sh: the phone
# photos of the first collection's repository (its datasets/detection
# folder: one resistor a photo, small in the frame, on wood, card or paper),
# from its train and valid splits only; its test split stays unopened, as
# the segmentation one does.
#
# Its photos are named by the resistor's value and power ("470R_1-4W"). The
# table below says what each series is, read from its photos by eye: a value
# for a four-band resistor, "5B" for a five-band one. Series whose names do
# not say a value are left out. Each row also gets the photo's labelled box,
# widened by half as a user's loose box would be, so the photos can be read
# both whole (OUT/whole) and inside the box (OUT/boxed).
#
# Photos whose crops are in the first collection's training split are left
# out. Nothing here enters the project: the photos stay on the tuning machine.
# Needs ImageMagick's identify for the photos' sizes.
# Usage: scripts/phone-collection.sh REPO-GIT-DIR OUT
set -euo pipefail
[ $# -eq 2 ] || { echo "Usage: scripts/phone-collection.sh REPO-GIT-DIR OUT" >&2; exit 2; }
repo=$1 out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
git -C "$repo" archive HEAD datasets/detection/train datasets/detection/valid datasets/segmentation/train |
    tar -x -C "$tmp" --strip-components=1
mkdir -p "$out/whole" "$out/boxed"

declare -A series=(
    [100R_1-4W]=5B [10R_1W]=10 [10R_2W]=10 [10_1-4W]=5B [11M_1-2W]=5B [150R_1-4W]=150
    [150R_1-8W]=150 [15R_1-4W]=15 [180K_1-2W]=180k [1K_1-4W]=1k [1K_2W]=1k [1M_1-4W]=1M
    [20K_1-4W]=20k [220K_1-4W]=220k [220R_2W]=220 [22R_1-4W]=22 [24K_1-2W]=5B [270K_1-4W]=270k
    [27R_1W]=27 [2K2_1-4W]=2.2k [2R_1W]=2 [330R_1-4W]=330 [33K_2W]=33k [3R9K_1-4W]=3.9k
    [4700Mohm]=4.7 [470R_1-4W]=470 [470R_1W]=470 [4K7_1-4W]=4.7k [56K_1W]=56k [5K1_1-4W]=5B
    [5K61-4W]=5.6k [620R_1-4W]=620 [68K_1W]=68k [6R8_1-4W]=6.8 [7K5_1-4W]=7.5k [820R_1-4W]=820
    [8K2_1-4W]=8.2k
)
cropped=$(find "$tmp/segmentation/train/images" -name '*_crop_*' -printf '%f\n' |
    sed 's/_crop_[0-9]*\.png$/.jpg/' | sort -u)

: >"$out/whole/labels.csv"
: >"$out/boxed/labels.csv"
for split in train valid; do
    for image in "$tmp/detection/$split/images/"*.jpg; do
        name=$(basename "$image")
        key=$(sed -E 's/_-[0-9]+-(Kopya)?_jpg.*//' <<<"$name")
        label=${series[$key]:-}
        [ -n "$label" ] || continue
        grep -qxF "$name" <<<"$cropped" && continue
        cp "$image" "$out/whole/$split-$name"
        ln -sf "../whole/$split-$name" "$out/boxed/$split-$name"
        echo "$split-$name,$label" >>"$out/whole/labels.csv"
        # One box a photo, as "class cx cy w h" in fractions of the photo.
        boxes="$tmp/detection/$split/labels/${name%.jpg}.txt"
        size=$(identify -format '%w %h' "$image")
        awk -v name="$split-$name" -v label="$label" -v size="$size" '
            NF == 5 { n++; cx = $2; cy = $3; w = $4 * 1.5; h = $5 * 1.5 }
            END {
                if (n != 1) exit
                split(size, s, " ")
                x = (cx - w / 2) * s[1]; y = (cy - h / 2) * s[2]
                if (x < 0) x = 0
                if (y < 0) y = 0
                printf "%s,%s box %d %d %d %d\n", name, label, x, y, w * s[1], h * s[2]
            }' "$boxes" >>"$out/boxed/labels.csv"
    done
done
echo "$(wc -l <"$out/whole/labels.csv") photos in $out/whole, $(wc -l <"$out/boxed/labels.csv") with one box in $out/boxed"
