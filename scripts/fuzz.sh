#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes FormatFloat, the value reader and the photo reader for a bounded
# total time (default 60 seconds), shared between the targets.
# Usage: scripts/fuzz.sh [seconds]
# Needs the sanitizer build (build-sanitize, made by scripts/test.sh; another
# tree with the fuzz targets can be named in OHMARA_FUZZ_BUILD).
# Any finding fails the run and is saved in <build>/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${OHMARA_FUZZ_BUILD:-build-sanitize}
findings=$build/fuzz-findings
mkdir -p "$findings"

# target, committed seeds, scratch corpus (new inputs go there, so the
# committed seeds stay small), longest input
targets=(
    "formatfloat_fuzz tests/fuzz/corpus $build/fuzz-corpus 256"
    "parse_fuzz tests/fuzz/parse-corpus $build/fuzz-corpus-parse 256"
    "photo_fuzz tests/fuzz/photo-corpus $build/fuzz-corpus-photo 16384"
)
for entry in "${targets[@]}"; do
    read -r name _ _ <<<"$entry"
    [ -x "$build/tests/fuzz/$name" ] || { echo "Build the sanitizer tree first (scripts/test.sh)" >&2; exit 1; }
done

left=$seconds
remaining=${#targets[@]}
for entry in "${targets[@]}"; do
    read -r name seeds corpus max_len <<<"$entry"
    share=$((left / remaining))
    [ "$share" -ge 1 ] || share=1
    left=$((left - share))
    remaining=$((remaining - 1))
    mkdir -p "$corpus"
    echo "== $name for $share seconds"
    "$build/tests/fuzz/$name" -max_total_time="$share" -timeout=5 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$findings/$name-" "$corpus" "$seeds"
done
