#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the real window stands on real X screens: at its stored place when
# it fits, else moved just enough to keep its bottom (the exit button, the
# link) on the screen's free area: a 2560 x 1440 screen at 200%, a 1366 x 768
# laptop with a 40-pixel panel at the bottom, and a 1920 x 1080 screen where
# it fits. Without a window manager the window has no frame, so its client
# area is its frame.
#
# Usage: screens_test.sh <ohmara executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/virtual-display.sh"
trap stop_virtual_display EXIT
export LC_ALL=C

check() { # screen scale work-area expected-x expected-y what
    OHMARA_SCREEN=$1 start_virtual_display
    if [ -n "$3" ]; then
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$3"
    fi
    QT_SCALE_FACTOR=$2 start_in_own_session "$exe" 2>/dev/null
    local window geometry
    window=$(wait_for_ohmara_window)
    # The window may move once more when it is mapped; wait until it stands.
    for _ in $(seq 50); do
        geometry=$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=' | tr '\n' ' ')
        [ "$geometry" = "X=$4 Y=$5 " ] && break
        sleep 0.1
    done
    stop_virtual_display
    if [ "$geometry" != "X=$4 Y=$5 " ]; then
        echo "FAIL: $6: window at $geometry, expected X=$4 Y=$5"
        exit 1
    fi
    echo "ok: $6: $geometry"
}

# 620 x 579 at (415, 168): bottom at 747.
check 1920x1080 1 "" 415 168 "fits on 1920 x 1080"
check 1366x768 1 "0, 0, 1366, 728" 415 149 "1366 x 768 with a panel below"
# At 200% the screen is 1280 x 720 logical pixels: moved up to 720 - 579.
check 2560x1440 2 "" 830 282 "2560 x 1440 at 200%"
