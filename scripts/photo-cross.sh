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
# nothing of the camera left out.
# Usage: scripts/photo-cross.sh [--own] TRAIN[,TRAIN...] [--list] TEST...
set -euo pipefail
cd "$(dirname "$0")/.."
own=()
if [ "${1:-}" = "--own" ]; then
    own=(--own)
    shift
fi
[ $# -ge 2 ] || { echo "Usage: scripts/photo-cross.sh [--own] TRAIN[,TRAIN...] [--list] TEST..." >&2; exit 2; }
IFS=, read -r -a train <<<"$1"
shift
trainDirs=() names=()
for d in "${train[@]}"; do
    trainDirs+=("$(realpath "$d")")
    names+=("$(basename "$(realpath "$d")")")
done

build=${OHMARA_BUILD:-build}
cross=${OHMARA_CROSS_BUILD:-build-cross}
work=${OHMARA_CROSS_WORK:-$cross/tables}
mkdir -p "$work/photo"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target photo_eval --parallel 2 >/dev/null

work=$(realpath "$work")
[ -f "$cross/CMakeCache.txt" ] ||
    cmake -S . -B "$cross" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOHMARA_BUILD_BENCHMARKS=OFF >/dev/null
cmake -S . -B "$cross" -DOHMARA_PHOTO_TABLES="$work" >/dev/null
rm -f "$work/bands.tsv"
taker=$build
for pass in 1 2 3 4 5; do
    "$taker/tests/photo/photo_eval" --bands "${trainDirs[@]}" >"$work/bands.tsv.new"
    if cmp -s "$work/bands.tsv.new" "$work/bands.tsv" 2>/dev/null; then
        rm "$work/bands.tsv.new"
        break
    fi
    [ "$pass" -lt 5 ] || echo "photo-cross.sh: the band rows still change after $pass passes" >&2
    mv "$work/bands.tsv.new" "$work/bands.tsv"
    scripts/fit-colour-model.py "${own[@]}" "$work/bands.tsv" "${names[@]}" >"$work/photo/colourmodel.inc.new"
    mv "$work/photo/colourmodel.inc.new" "$work/photo/colourmodel.inc"
    "$taker/tests/photo/photo_eval" --train "${own[@]}" "${trainDirs[@]}" "$work/photo/colourprototypes.inc" >/dev/null
    cmake --build "$cross" --target photo_eval --parallel 2 >/dev/null
    taker=$cross
done
OHMARA_BUILD=$cross exec scripts/photo-eval.sh "$@"
