#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the photo reader on a labelled folder of real photos: per-band
# colour (top-1, top-2), the whole value (top-1, top-3), how often it is
# confident and how often it is right then, and five-band refusals, in all
# and per body colour. The folder holds images/ and masks/ (see
# tests/photo/photo_eval.cpp for the mask format). Not part of the gate: CI
# has no photos.
# Usage: scripts/photo-eval.sh DIR [--list]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "Usage: scripts/photo-eval.sh DIR [--list]" >&2; exit 2; }
dir=$(realpath "$1")
build=${OHMARA_BUILD:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target photo_eval --parallel 2 >/dev/null
if [ "${2:-}" = "--list" ]; then
    exec "$build/tests/photo/photo_eval" --list "$dir"
fi
exec "$build/tests/photo/photo_eval" "$dir"
