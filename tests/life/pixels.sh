# SPDX-License-Identifier: MIT
# Reading the real window's pixels, for the desktop tests: sourced after
# $window holds the window's id.

pixel() { # x y -> rrggbb
    import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n1
}

# Waits up to 5 s for the pixel to take the colour; fails the test if not.
expect_pixel() { # x y rrggbb what
    local got=""
    for _ in $(seq 50); do
        got=$(pixel "$1" "$2")
        [ "${got,,}" = "$3" ] && return 0
        sleep 0.1
    done
    echo "FAIL: $4: pixel ($1,$2) is $got, expected $3"
    exit 1
}
