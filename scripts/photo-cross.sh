#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the photo reader on a camera it was never tuned on: the colour
# model and prototypes are fitted on the TRAIN folders only, the reader is
# built with them in a tree of its own (build-cross/) and the rest of the
# arguments go to scripts/photo-eval.sh, run with that tree. The shipped
# tables are left as they are. The band rows are taken with the reader as
# it stands (bands.tsv in the work folder, kept for --evaluate runs of
# scripts/fit-colour-model.py). The renderer's paints, which fill in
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

"$build/tests/photo/photo_eval" --bands "${trainDirs[@]}" >"$work/bands.tsv"
scripts/fit-colour-model.py "${own[@]}" "$work/bands.tsv" "${names[@]}" >"$work/photo/colourmodel.inc.new"
mv "$work/photo/colourmodel.inc.new" "$work/photo/colourmodel.inc"
"$build/tests/photo/photo_eval" --train "${own[@]}" "${trainDirs[@]}" "$work/photo/colourprototypes.inc" >/dev/null

work=$(realpath "$work")
[ -f "$cross/CMakeCache.txt" ] ||
    cmake -S . -B "$cross" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOHMARA_BUILD_BENCHMARKS=OFF >/dev/null
cmake -S . -B "$cross" -DOHMARA_PHOTO_TABLES="$work" >/dev/null
OHMARA_BUILD=$cross exec scripts/photo-eval.sh "$@"
