#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window through a live AT-SPI bus, as a screen reader reaches it:
# at-spi2-core's bus launcher in the test's own D-Bus session, the window on
# a virtual X display, and atspi_walk.py reading the tree with Debian's
# Atspi bindings. Twice: with accessibility on from the start
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) and turned on once the window is up,
# as when a reader starts after Ohmara. A fake xdg-open first on PATH
# catches the address the link opens.
#
# With a photo renderer, the first leg also pastes a photo and walks its
# dialog.
#
# Usage: atspi_test.sh <ohmara executable> <maker url> [<render_photo>]
set -euo pipefail
exe=$1
url=$2
render=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/virtual-display.sh"
trap stop_virtual_display EXIT
export LC_ALL=C.UTF-8
# Debian's interpreter, which the Atspi bindings (python3-gi) are for.
python=/usr/bin/python3

failed=0
for when in start later; do
    start_virtual_display
    mkdir "$OHMARA_SCRATCH/bin"
    cat >"$OHMARA_SCRATCH/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >"$OHMARA_SCRATCH/opened"
EOF
    chmod +x "$OHMARA_SCRATCH/bin/xdg-open"
    photo=""
    if [ -n "$render" ] && [ "$when" = start ]; then
        photo="$OHMARA_SCRATCH/resistor.png"
        "$render" "$photo"
    fi
    # The launcher is started by the session bus when Ohmara or the walk
    # first asks for the accessibility bus; it and the bus it starts end
    # with the session.
    PATH="$OHMARA_SCRATCH/bin:$PATH" HOME="$OHMARA_SCRATCH" \
        start_in_own_session "$python" "$here/atspi_walk.py" "$exe" "$url" \
        "$OHMARA_SCRATCH/opened" "$when" $photo
    wait_for_session
    status=$SESSION_STATUS
    stop_virtual_display
    [ "$status" -eq 0 ] || failed=1
done
exit "$failed"
