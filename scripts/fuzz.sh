#!/usr/bin/env bash
# Fuzzes FormatFloat for a bounded time (default 60 seconds).
# Usage: scripts/fuzz.sh [seconds]
# Needs the sanitizer build (build-sanitize, made by scripts/test.sh).
# Any finding fails the run and is saved in build-sanitize/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
fuzzer=build-sanitize/tests/fuzz/formatfloat_fuzz
[ -x "$fuzzer" ] || { echo "Build the sanitizer tree first (scripts/test.sh)" >&2; exit 1; }

# New inputs go to a scratch corpus, so the committed seeds stay small.
corpus=build-sanitize/fuzz-corpus
findings=build-sanitize/fuzz-findings
mkdir -p "$corpus" "$findings"
"$fuzzer" -max_total_time="$seconds" -timeout=5 -max_len=256 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" tests/fuzz/corpus
