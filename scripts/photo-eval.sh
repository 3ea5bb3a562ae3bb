#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the photo reader on labelled folders of real photos: per-band
# colour (top-1, top-2), the whole value (top-1, top-3), how often it is
# confident and how often it is right then, five-band refusals, and a
# calibration table (answers grouped by their probability, how many right),
# each share with its 95% interval, per folder and, given several, for all
# of them. A folder holds images/ and masks/, or images and one .csv/.tsv
# labels file of values or colours (see tests/photo/eval/photo_eval.cpp for
# both forms). Not part of the gate: CI has no
# photos. --zoom F reads every photo enlarged F times; --camera R,G,B[,S,T]
# as a camera with those white-balance gains (on linear light), saturation
# and tone curve would have taken it (scripts/photo-cameras.sh runs a set);
# --turn D with the photo turned D degrees clockwise (90, 180 or 270).
# Usage: scripts/photo-eval.sh [--zoom F] [--camera R,G,B[,S,T]] [--turn D] [--list] DIR...
set -euo pipefail
cd "$(dirname "$0")/.."
zoom=()
if [ "${1:-}" = "--zoom" ] && [ $# -ge 2 ]; then
    zoom=(--zoom "$2")
    shift 2
fi
camera=()
if [ "${1:-}" = "--camera" ] && [ $# -ge 2 ]; then
    camera=(--camera "$2")
    shift 2
fi
turn=()
if [ "${1:-}" = "--turn" ] && [ $# -ge 2 ]; then
    turn=(--turn "$2")
    shift 2
fi
list=()
if [ "${1:-}" = "--list" ]; then
    list=(--list)
    shift
fi
# The old order, DIR --list, still works.
if [ $# -eq 2 ] && [ "$2" = "--list" ]; then
    list=(--list)
    set -- "$1"
fi
[ $# -ge 1 ] || { echo "Usage: scripts/photo-eval.sh [--zoom F] [--camera R,G,B[,S,T]] [--turn D] [--list] DIR..." >&2; exit 2; }
dirs=()
for d in "$@"; do dirs+=("$(realpath "$d")"); done
build=${OHMARA_BUILD:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target photo_eval --parallel 2 >/dev/null
exec "$build/tests/photo/photo_eval" "${zoom[@]}" "${camera[@]}" "${turn[@]}" "${list[@]}" "${dirs[@]}"
