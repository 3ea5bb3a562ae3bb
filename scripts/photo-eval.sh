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
# The options may come in any order, before or after the folders. Runs may
# share one build tree (scripts/lib/photo-eval-tree.sh).
# Usage: scripts/photo-eval.sh [--zoom F] [--camera R,G,B[,S,T]] [--turn D] [--list] DIR...
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/photo-eval-tree.sh
usage="Usage: scripts/photo-eval.sh [--zoom F] [--camera R,G,B[,S,T]] [--turn D] [--list] DIR..."
# photo_eval takes the options anywhere; the folders are made absolute.
args=() dirs=()
while [ $# -gt 0 ]; do
    if photo_eval_takes_value "$1"; then
        [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
        args+=("$1" "$2")
        shift 2
        continue
    fi
    case $1 in
    --list)
        args+=(--list)
        shift
        ;;
    -*)
        echo "$usage" >&2
        exit 2
        ;;
    *)
        dirs+=("$(realpath "$1")")
        args+=("${dirs[-1]}")
        shift
        ;;
    esac
done
[ ${#dirs[@]} -ge 1 ] || { echo "$usage" >&2; exit 2; }
build=${OHMARA_BUILD:-build}
build_photo_eval "$build"
exec_photo_eval "$build" "${args[@]}"
