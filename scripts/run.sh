#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine, builds Ohmara and starts it. Without a display it
# starts Ohmara on a virtual one and saves a screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ohmara --parallel "$(nproc 2>/dev/null || echo 2)" >/dev/null

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/ohmara
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting Ohmara on a virtual X display."
source scripts/lib/virtual-display.sh
trap stop_virtual_display EXIT
trap 'exit 0' INT TERM
start_virtual_display
start_in_own_session build/ohmara

window=$(wait_for_ohmara_window)
shot="$PWD/build/ohmara-screenshot.png"
capture_window "$window" "$shot"
echo "Screenshot of the window: $shot"

if [ -t 0 ]; then
    echo "Ohmara is running on $DISPLAY. Press Ctrl-C to stop it."
    wait_for_session
fi
