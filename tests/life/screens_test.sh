#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the real window stands on real X screens: at its stored place when
# it fits, else moved just enough to keep its bottom (the exit button, the
# link) on the screen's free area: a 2560 x 1440 screen at 200%, a 1366 x 768
# laptop with a 40-pixel panel at the bottom, and a 1920 x 1080 screen where
# it fits. Without a window manager the window has no frame, so its client
# area is its frame. Under a real window manager (openbox) the frame arrives
# after the window is shown, and the window passes through other places on
# its way (the screen's corner among them): 20 starts must all end at the
# same place. A window the user moves partly off the screen stays there.
#
# Usage: screens_test.sh <ohmara executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/virtual-display.sh"
WM_PID=""
stop_all() {
    stop_window_manager
    stop_virtual_display
}
trap stop_all EXIT
export LC_ALL=C

# openbox, with its log and settings in the scratch folder, not in $HOME.
start_window_manager() {
    mkdir -p "$OHMARA_SCRATCH/home"
    HOME="$OHMARA_SCRATCH/home" XDG_CACHE_HOME="$OHMARA_SCRATCH/home" \
        XDG_CONFIG_HOME="$OHMARA_SCRATCH/home" \
        setsid openbox --sm-disable >"$OHMARA_SCRATCH/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start" >&2
    cat "$OHMARA_SCRATCH/openbox.log" >&2
    return 1
}

stop_window_manager() {
    [ -n "$WM_PID" ] || return 0
    kill -TERM "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=""
}

# Where the client area's top-left stands on the screen. (xdotool's
# geometry counts the frame's offset twice once a window manager has
# framed the window.)
client_at() { # window-id
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             END {print "X=" x " Y=" y}'
}

# Waits until the window stands at the place, and still does a moment later
# (a window manager that moves it a second time does so at once). Returns
# non-zero, with the place it is at in $at, if it never gets there.
at=""
wait_until_at() { # window-id place
    local steady=0
    for _ in $(seq 100); do
        at=$(client_at "$1")
        if [ "$at" = "$2" ]; then
            steady=$((steady + 1))
            [ "$steady" -ge 5 ] && return 0
        else
            steady=0
        fi
        sleep 0.1
    done
    return 1
}

start() { # screen scale work-area wm
    OHMARA_SCREEN=$1 start_virtual_display
    # A window manager sets the work area itself as it starts.
    [ "$4" != openbox ] || start_window_manager
    if [ -n "$3" ]; then
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$3"
    fi
    QT_SCALE_FACTOR=$2 start_in_own_session "$exe" 2>/dev/null
    window=$(wait_for_ohmara_window)
}

check() { # screen scale work-area wm expected-x expected-y what
    start "$1" "$2" "$3" "$4"
    if ! wait_until_at "$window" "X=$5 Y=$6"; then
        stop_all
        echo "FAIL: $7: window at $at, expected X=$5 Y=$6"
        exit 1
    fi
    stop_all
    echo "ok: $7: $at"
}

# The window is moved partly off the screen's right and bottom edges once it
# stands; it must stay there, not snap back onto the screen.
check_moved_stays() { # screen scale wm fitted-x fitted-y what
    start "$1" 1 "" "$3"
    [ "$2" = 1 ] || { echo "check_moved_stays takes scale 1" >&2; exit 2; }
    wait_until_at "$window" "X=$4 Y=$5" || { stop_all; echo "FAIL: $6: never stood at X=$4 Y=$5 ($at)"; exit 1; }
    local width height x y
    width=${1%x*}
    height=${1#*x}
    x=$((width - 300))
    y=$((height - 200))
    # As the user's drag ends up: the client area wherever the user puts it.
    xdotool windowmove "$window" "$x" "$y"
    local moved=""
    for _ in $(seq 50); do
        at=$(client_at "$window")
        [ "$at" != "X=$4 Y=$5" ] && { moved=$at; break; }
        sleep 0.1
    done
    if [ -z "$moved" ]; then
        stop_all
        echo "FAIL: $6: the move to ($x, $y) never took effect"
        exit 1
    fi
    # The window manager may still adjust the place it gave the client area
    # once (its gravity); then the place must hold.
    sleep 0.3
    moved=$(client_at "$window")
    local dx=${moved#X=} dy=${moved#* Y=}
    dx=${dx%% *}
    if [ "$dx" -lt $((width - 400)) ] || [ "$dy" -lt $((height - 300)) ]; then
        stop_all
        echo "FAIL: $6: moved to ($x, $y), the window went to $moved"
        exit 1
    fi
    if ! wait_until_at "$window" "$moved"; then
        stop_all
        echo "FAIL: $6: moved to $moved, the window went back to $at"
        exit 1
    fi
    stop_all
    echo "ok: $6: stays at $moved"
}

# 620 x 579 at (415, 168): bottom at 747.
check 1920x1080 1 "" "" 415 168 "fits on 1920 x 1080"
check 1366x768 1 "0, 0, 1366, 728" "" 415 149 "1366 x 768 with a panel below"
# At 200% the screen is 1280 x 720 logical pixels: moved up to 720 - 579.
check 2560x1440 2 "" "" 830 282 "2560 x 1440 at 200%"
check_moved_stays 1920x1080 1 "" 415 168 "moved partly off 1920 x 1080"

# Under openbox (its default theme: a 22-pixel title bar and 1-pixel
# borders) a window moved to fit keeps its client area where it was without
# a window manager, with the title bar above it on the screen; one that fits
# has its frame at the stored place.
check 1366x768 1 "0, 0, 1366, 728" openbox 415 149 "openbox: 1366 x 768 with a panel below"
check 1920x1080 1 "" openbox 416 190 "openbox: fits on 1920 x 1080, the frame at the stored place"
check_moved_stays 1920x1080 1 openbox 416 190 "openbox: moved partly off 1920 x 1080"
for run in $(seq 20); do
    check 2560x1440 2 "" openbox 830 282 "openbox: 2560 x 1440 at 200%, start $run of 20"
done
