#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The measuring scripts hand photo_eval its options wherever the user wrote
# them: one rendered photo must read the same with the options before,
# between and after the folder, and a turn must reach the reader at all.
# Usage: options_test.sh <photo_eval> <render_photo>
set -euo pipefail
eval_tool=$(realpath "$1") render=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/photos"
"$render" "$work/photos/0001.png"
echo "1,4k7" >"$work/photos/labels.csv"
cd "$work"
"$eval_tool" --turn 90 --list photos >first
"$eval_tool" --list photos --turn 90 >between
"$eval_tool" photos --turn 90 --list >last
"$eval_tool" --list photos >plain
cmp first between
cmp first last
grep -q "truth: yellow violet red" first
if cmp -s first plain; then
    echo "the turn did not reach the reader" >&2
    exit 1
fi
# A task word or an option without its value is refused, not taken for a folder.
for bad in "--zoom" "photos --own" "--turn 45 photos"; do
    if "$eval_tool" $bad >/dev/null 2>&1; then
        echo "photo_eval $bad was accepted" >&2
        exit 1
    fi
done
echo "options are read in any order"
