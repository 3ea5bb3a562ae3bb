#!/usr/bin/env bash
# Saves a screenshot of the real window, as built, for the README.
# Usage: scripts/screenshot.sh [path]   (default docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}

scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build --target ohmara >/dev/null

source scripts/lib/virtual-display.sh
start_virtual_display
build/ohmara &
app=$!
trap 'kill "$app" "$XVFB_PID" 2>/dev/null || true' EXIT
capture_window "$(wait_for_ohmara_window)" "$out"
echo "$out"
