#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Typing a value on the Persian keyboard layout, through a real X server:
# the layout is set with setxkbmap, the keys are typed with xdotool, and
# Qt reads them through XKB as it does on a Persian desktop. On this layout
# the keys of K and G type ن and ل, and the digits ۴ and ۷: "۴ن۷ل" must set
# yellow, purple, red and a red (2 %) tolerance ring, and a blank typed
# inside the text must not press the focused swatch.
#
# Usage: persian_keyboard_test.sh <ohmara executable>
set -euo pipefail
exe=$1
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
setxkbmap -layout ir
start_in_own_session "$exe" 2>"$work/stderr"
window=$(wait_for_ohmara_window)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

source "$here/pixels.sh"

# Rings on the drawing: 1 at x 105, 2 at 160, 3 at 215, the tolerance at 310.
expect_pixel 105 60 804000 "ring 1 starts brown"
LC_ALL=C.UTF-8 xdotool type --delay 50 --window "$window" "۴ن۷ل"
expect_pixel 105 60 ffff00 "ring 1 after ۴ن۷ل"
expect_pixel 160 60 800080 "ring 2 after ۴ن۷ل"
expect_pixel 215 60 ff0000 "ring 3 after ۴ن۷ل"
expect_pixel 310 60 ff0000 "the tolerance ring after ۴ن۷ل (G, 2 %)"
xdotool key --window "$window" Return

# A Persian value with a blank in it: ۴۷۰ اهم is 470 ohms, yellow purple brown.
LC_ALL=C.UTF-8 xdotool type --delay 50 --window "$window" "۴۷۰ اهم"
xdotool key --window "$window" Return
expect_pixel 105 60 ffff00 "ring 1 after ۴۷۰ اهم"
expect_pixel 160 60 800080 "ring 2 after ۴۷۰ اهم"
expect_pixel 215 60 804000 "ring 3 after ۴۷۰ اهم"

if grep -E 'Sanitizer|runtime error:' "$work/stderr"; then
    echo "FAIL: sanitizer report"
    exit 1
fi
echo "PASS"
