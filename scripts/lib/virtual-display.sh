# Helpers for showing Ohmara on a virtual X display (Xvfb). Sourced by the
# run and screenshot scripts.

# Starts Xvfb on a free display and exports DISPLAY. Sets XVFB_PID.
start_virtual_display() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fdfile" ] && break
        sleep 0.1
    done
    [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; rm -f "$fdfile"; return 1; }
    export DISPLAY=":$(head -n1 "$fdfile")"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        # Qt wants a private runtime folder; a headless shell often has none.
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
    fi
    rm -f "$fdfile"
}

# Waits (up to 30 s: a sanitizer build starts slowly) until a window titled
# Ohmara is mapped and prints its id.
wait_for_ohmara_window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name '^Ohmara$' 2>/dev/null | head -n1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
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
