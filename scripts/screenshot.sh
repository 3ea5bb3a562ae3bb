#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Saves a screenshot of the real window, as built, for the README.
# Usage: scripts/screenshot.sh [path]   (default docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}

scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build --target ohmara >/dev/null

source scripts/lib/virtual-display.sh
trap stop_virtual_display EXIT
trap 'exit 1' INT TERM
start_virtual_display
start_in_own_session build/ohmara
capture_window "$(wait_for_ohmara_window)" "$out"
echo "$out"
