#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole life of the program: start the real executable on a virtual X
# display, press swatches and then the exit button with real pointer events,
# and check the exit code, the sanitizer output and that no file was
# created or written. It runs in a D-Bus session, a runtime folder and a home
# of its own, all gone afterwards: then Qt and libdbus write nothing either,
# and no bus daemon outlives the test.
#
# Usage: life_test.sh <ohmara executable> plain|sanitized
#   plain      traces the file calls with strace
#   sanitized  the executable carries ASan/UBSan; LeakSanitizer checks for
#              leaks at exit (it cannot run under strace, so no trace here)
set -euo pipefail
exe=$1
mode=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/virtual-display.sh"

work=$(mktemp -d)
cleanup() {
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
mkdir -p "$HOME"
export LC_ALL=C
start_virtual_display

if [ "$mode" = plain ]; then
    start_in_own_session strace -f -qq -e trace=%file,ftruncate -o "$work/strace.log" "$exe" 2>"$work/stderr"
else
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    start_in_own_session "$exe" 2>"$work/stderr"
fi

window=$(wait_for_ohmara_window)
sleep 0.5 # the first frame

click() { # x y [button]
    xdotool mousemove --sync --window "$window" "$1" "$2" click "${3:-1}"
}
source "$here/pixels.sh"

click 105 475          # firstwhite
click 160 475          # secondwhite
click 215 395          # thirdpurple
click 310 475 3        # tolerancesilver, right button
expect_pixel 105 60 ffffff "ring 1 after the white swatch"
expect_pixel 215 60 800080 "ring 3 after the purple swatch"
expect_pixel 310 60 c0c0c0 "ring 4 after the silver swatch"
click 319 537          # Button1, exit

for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$APP_PID" 2>/dev/null; then
    echo "FAIL: the program did not end after the exit button"
    exit 1
fi
wait_for_session
status=$SESSION_STATUS
echo "exit code: $status"
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status"; cat "$work/stderr"; exit 1; }

if grep -E 'Sanitizer|runtime error:' "$work/stderr"; then
    echo "FAIL: sanitizer report"
    exit 1
fi

if [ "$mode" = plain ]; then
    # Successful calls that create, change or remove a file.
    writes=$(grep -E '^[0-9]+ +(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC).*\) += [0-9]+|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|ftruncate|chmod|fchmodat|utimensat)\(.*\) += 0' "$work/strace.log" |
        grep -v -E '"/dev/(null|tty|dri/[^"]*)"' || true)
    if [ -n "$writes" ]; then
        echo "FAIL: the program created or wrote files:"
        echo "$writes"
        exit 1
    fi
    echo "file calls traced: $(wc -l <"$work/strace.log"), none writes"
fi
echo "PASS"
