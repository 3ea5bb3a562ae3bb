#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads labelled folders as made-up cameras would have taken them: white
# balance off either way, paler or more vivid colour, a darker or brighter
# tone curve, each mildly (as two cameras of one kind may differ) and
# strongly. A confident answer must stay right on all of them; how many
# stay confident says how far the reader's colours travel. One row a
# camera: the value right first time, the confident share and how many of
# those were right, over all the folders together.
# Usage: scripts/photo-cameras.sh DIR...
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/photo-eval-tree.sh
[ $# -ge 1 ] || { echo "Usage: scripts/photo-cameras.sh DIR..." >&2; exit 2; }
dirs=()
for d in "$@"; do dirs+=("$(realpath "$d")"); done
build=${OHMARA_BUILD:-build}
build_photo_eval "$build"

cameras=(
    "as taken:1,1,1"
    "mildly warm:1.1,1,0.87" "mildly cool:0.9,1,1.13"
    "mildly paler:1,1,1,0.85,1" "mildly more vivid:1,1,1,1.15,1"
    "mildly darker:1,1,1,1,1.15" "mildly brighter:1,1,1,1,0.87"
    "warm:1.2,1,0.75" "cool:0.8,1,1.25" "green:0.9,1.12,0.9" "magenta:1.1,0.88,1.1"
    "paler:1,1,1,0.7,1" "more vivid:1,1,1,1.3,1" "darker:1,1,1,1,1.3" "brighter:1,1,1,1,0.8"
)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in "${!cameras[@]}"; do
    run_photo_eval "$build" --camera "${cameras[$i]#*:}" "${dirs[@]}" >"$out/$i" 2>/dev/null &
done
wait
echo "| camera | value right first time | confident: share, right |"
echo "|---|---|---|"
for i in "${!cameras[@]}"; do
    # The summary of all the folders together is the first after the last
    # "== " heading: with one folder that is its own, and the body kinds'
    # summaries follow it.
    summary=$(awk '/^== /{s = ""} {s = s $0 "\n"} END{printf "%s", s}' "$out/$i")
    value=$(grep -m1 'whole value:' <<<"$summary" | sed 's/.*top-1 \([0-9.]*%\).*/\1/')
    confident=$(grep -m1 'confident:' <<<"$summary" |
        sed 's/.*confident: \([0-9.]*%\) of photos, right \([0-9.]*%\) (\(.*\))/\1, \2 (\3)/')
    echo "| ${cameras[$i]%%:*} | $value | $confident |"
done
