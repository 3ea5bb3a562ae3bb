#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws Ohmara's logo and icons with ImageMagick. The results are committed
# in resources/, so building does not need this script; run it again only to
# change the pictures.
set -euo pipefail
cd "$(dirname "$0")/../resources"
IM=/usr/bin/convert   # Debian's imagemagick package

# A resistor drawn on a canvas of the given size: leads, a rounded body and
# the four rings of 1 kOHM 5% (brown, black, red, gold).
draw_resistor() { # size background out
    local s=$1 bg=$2 out=$3
    "$IM" -size "${s}x${s}" "xc:${bg}" \
        -fill '#6e6e6e' -draw "rectangle $((s*4/100)),$((s*47/100)) $((s*96/100)),$((s*53/100))" \
        -fill '#c8b27a' -stroke '#5a4a2a' -strokewidth $((s/120+1)) \
        -draw "roundrectangle $((s*18/100)),$((s*33/100)) $((s*82/100)),$((s*67/100)) $((s*8/100)),$((s*8/100))" \
        -stroke none \
        -fill '#804000' -draw "rectangle $((s*28/100)),$((s*33/100+1)) $((s*34/100)),$((s*67/100-1))" \
        -fill '#000000' -draw "rectangle $((s*40/100)),$((s*33/100+1)) $((s*46/100)),$((s*67/100-1))" \
        -fill '#ff0000' -draw "rectangle $((s*52/100)),$((s*33/100+1)) $((s*58/100)),$((s*67/100-1))" \
        -fill '#ffdf01' -draw "rectangle $((s*68/100)),$((s*33/100+1)) $((s*74/100)),$((s*67/100-1))" \
        "$out"
}

# The logo: a square JPEG, the resistor on a pale disc.
draw_resistor 600 none /tmp/ohmara-resistor.png
"$IM" -size 600x600 xc:'#f4f1e8' -fill '#dfe8f2' -draw 'circle 300,300 300,20' \
    /tmp/ohmara-resistor.png -composite -quality 90 logo.jpg

# The icons: the resistor on a transparent background, with alpha.
draw_resistor 128 none PNG32:icon128.png
"$IM" icon128.png -resize 16x16 PNG32:icon16.png
for s in 32 48 64; do "$IM" icon128.png -resize ${s}x${s} PNG32:icon$s.png; done
"$IM" icon16.png icon32.png icon48.png icon128.png ohmara.ico
rm -f /tmp/ohmara-resistor.png
