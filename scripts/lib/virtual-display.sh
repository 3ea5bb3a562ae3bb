# SPDX-License-Identifier: MIT
# Runs Ohmara on a virtual X display (Xvfb) in a D-Bus session and a runtime
# folder of its own, and takes it all down again, leaving nothing behind:
# no folder in /tmp, no bus daemon (libdbus would otherwise start one that
# outlives Ohmara and writes under ~/.dbus), no process. Sourced by the run
# and screenshot scripts and the life test.
#
#   start_virtual_display     # DISPLAY, XDG_RUNTIME_DIR, OHMARA_SCRATCH
#   start_in_own_session CMD  # APP_PID (CMD's own), SESSION_PID
#   wait_for_ohmara_window    # prints the window id
#   wait_for_session          # SESSION_STATUS: CMD's exit status
#   stop_virtual_display      # Ohmara first, then its bus, then Xvfb
#
# Xvfb and the session run in process groups of their own, so that Ctrl-C
# in a terminal reaches only the calling script, which then stops them in
# that order: an X server that goes first makes Qt complain that "The X11
# connection broke".

OHMARA_SCRATCH=""
XVFB_PID=""
APP_PID=""
SESSION_PID=""
SESSION_STATUS=0

# Starts Xvfb on a free display and exports DISPLAY, with a fresh private
# runtime folder (Qt wants one; the bus keeps its service folder there).
start_virtual_display() {
    OHMARA_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/ohmara-display.XXXXXX")
    # Abstract sockets only: no socket or lock file in /tmp/.X11-unix.
    # OHMARA_SCREEN picks another screen size. -noreset keeps what a test
    # sets on the root window (a panel's work area) after its client leaves.
    setsid Xvfb -displayfd 3 -screen 0 "${OHMARA_SCREEN:-1280x800}x24" -noreset \
        -nolisten tcp -nolisten unix \
        3>"$OHMARA_SCRATCH/display" 2>"$OHMARA_SCRATCH/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$OHMARA_SCRATCH/display" ] && break
        sleep 0.1
    done
    [ -s "$OHMARA_SCRATCH/display" ] || { echo "Xvfb did not start" >&2; cat "$OHMARA_SCRATCH/xvfb.log" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$OHMARA_SCRATCH/display")"
    # The display is X: a platform the caller's shell chose (offscreen for
    # the widget tests, wayland) would leave it blank and the window unseen.
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$OHMARA_SCRATCH/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Starts a command in a new D-Bus session (dbus-run-session), in a process
# group of its own. The command keeps the caller's standard error; the bus
# daemon's notes go to the scratch folder. APP_PID is the command itself
# (so it can be stopped first), SESSION_PID the session around it, whose
# exit status is the command's.
start_in_own_session() { # command [args...]
    rm -f "$OHMARA_SCRATCH/app.pid"
    setsid dbus-run-session -- sh -c 'echo $$ >"$1"; shift; exec "$@" 2>&3 3>&-' sh "$OHMARA_SCRATCH/app.pid" "$@" \
        3>&2 2>>"$OHMARA_SCRATCH/dbus.log" &
    SESSION_PID=$!
    for _ in $(seq 100); do
        [ -s "$OHMARA_SCRATCH/app.pid" ] && break
        sleep 0.05
    done
    APP_PID=$(cat "$OHMARA_SCRATCH/app.pid" 2>/dev/null) || true
    [ -n "$APP_PID" ] || { echo "The D-Bus session did not start" >&2; cat "$OHMARA_SCRATCH/dbus.log" >&2; return 1; }
}

# Waits until the session has ended and everything it started (the bus
# daemon, services it activated) is gone: they share its process group.
# Sets SESSION_STATUS to the command's exit status.
wait_for_session() {
    SESSION_STATUS=0
    wait "$SESSION_PID" || SESSION_STATUS=$?
    for _ in $(seq 50); do
        kill -0 -- "-$SESSION_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$SESSION_PID" 2>/dev/null || true
    SESSION_PID=""
    APP_PID=""
}

# Waits (up to 30 s: a sanitizer build starts slowly) until a window titled
# Ohmara is mapped and prints its id.
wait_for_ohmara_window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name '^Ohmara$' 2>/dev/null | head -n1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$APP_PID" 2>/dev/null || { echo "Ohmara ended before its window appeared" >&2; return 1; }
        sleep 0.1
    done
    echo "Ohmara's window did not appear" >&2
    return 1
}

# Saves a PNG of the window's client area.
capture_window() { # window-id path
    sleep 0.3 # let the first frame reach the screen
    import -window "$1" "png:$2"
}

# Stops the command if it still runs, then its session, then Xvfb, and
# removes the scratch folder. Safe to call more than once.
stop_virtual_display() {
    if [ -n "$SESSION_PID" ]; then
        [ -z "$APP_PID" ] || kill -TERM "$APP_PID" 2>/dev/null || true
        wait_for_session
    fi
    if [ -n "$XVFB_PID" ]; then
        kill -TERM "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
    if [ -n "$OHMARA_SCRATCH" ]; then
        rm -rf "$OHMARA_SCRATCH"
        OHMARA_SCRATCH=""
    fi
}
