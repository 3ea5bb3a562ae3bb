#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the photo reader on a camera it was never tuned on: the colour
# model and prototypes are fitted on the TRAIN folders only, the reader is
# built with them in a tree of its own (build-cross/) and the rest of the
# arguments go to scripts/photo-eval.sh, run with that tree. The shipped
# tables are left as they are. Which rings a photo has, and so which band
# rows it gives, rests partly on the colours the reader knows; the shipped
# reader knows the camera left out. So the rows are taken first with it,
# then again with the reader just built, refitting until they no longer
# change: the rows fitted on are then those a reader fitted on the TRAIN
# folders alone takes (bands.tsv in the work folder, kept for --evaluate
# runs of scripts/fit-colour-model.py). The renderer's paints, which fill in
# colours seen on few bands, are the means of the first collection's
# training split: leaving that collection out, give --own, and they stand
# in only for a colour the TRAIN folders have no band of, so the fits know
# nothing of the camera left out. Another run at the same time needs a tree
# of its own (OHMARA_CROSS_BUILD), since the tree holds the fitted tables.
# Usage: scripts/photo-cross.sh [--own] TRAIN[,TRAIN...] [--list] TEST...
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/photo-eval-tree.sh
usage="Usage: scripts/photo-cross.sh [--own] TRAIN[,TRAIN...] [--list] TEST..."
# --own may come anywhere; the first folder list is TRAIN, and the rest,
# with photo-eval.sh's options, go to it.
own=() train=() rest=()
while [ $# -gt 0 ]; do
    if photo_eval_takes_value "$1"; then
        [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
        rest+=("$1" "$2")
        shift 2
        continue
    fi
    case $1 in
    --own) own=(--own) ;;
    -*) rest+=("$1") ;;
    *)
        if [ ${#train[@]} -eq 0 ]; then
            IFS=, read -r -a train <<<"$1"
        else
            rest+=("$1")
        fi
        ;;
    esac
    shift
done
if [ ${#train[@]} -eq 0 ] || [ ${#rest[@]} -eq 0 ]; then
    echo "$usage" >&2
    exit 2
fi
trainDirs=() names=()
for d in "${train[@]}"; do
    trainDirs+=("$(realpath "$d")")
    names+=("$(basename "$(realpath "$d")")")
done

build=${OHMARA_BUILD:-build}
cross=${OHMARA_CROSS_BUILD:-build-cross}
work=${OHMARA_CROSS_WORK:-$cross/tables}
mkdir -p "$cross"
# Held to the end, through photo-eval.sh: a second run would refit the
# tables under the first one's reader.
exec 9>"$cross/.photo-cross.lock"
if ! flock --nonblock 9; then
    echo "photo-cross.sh: another run is using $cross; give this one a tree of its own" \
        "(OHMARA_CROSS_BUILD=...)" >&2
    exit 1
fi
mkdir -p "$work/photo"
build_photo_eval "$build"

work=$(realpath "$work")
configure_photo_eval "$cross" -DOHMARA_BUILD_BENCHMARKS=OFF -DOHMARA_PHOTO_TABLES="$work"
rm -f "$work/bands.tsv"
taker=$build
for pass in 1 2 3 4 5; do
    run_photo_eval "$taker" --bands "${trainDirs[@]}" >"$work/bands.tsv.new"
    if cmp -s "$work/bands.tsv.new" "$work/bands.tsv" 2>/dev/null; then
        rm "$work/bands.tsv.new"
        break
    fi
    [ "$pass" -lt 5 ] || echo "photo-cross.sh: the band rows still change after $pass passes" >&2
    mv "$work/bands.tsv.new" "$work/bands.tsv"
    scripts/fit-colour-model.py "${own[@]}" "$work/bands.tsv" "${names[@]}" >"$work/photo/colourmodel.inc.new"
    mv "$work/photo/colourmodel.inc.new" "$work/photo/colourmodel.inc"
    run_photo_eval "$taker" --train "${own[@]}" "${trainDirs[@]}" "$work/photo/colourprototypes.inc" >/dev/null
    build_photo_eval "$cross"
    taker=$cross
done
OHMARA_BUILD=$cross exec scripts/photo-eval.sh "${rest[@]}"
