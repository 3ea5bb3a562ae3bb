#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, testing and running Ohmara needs on Debian 12,
# skipping what is already there. Safe to run again.
# Usage: scripts/setup.sh [windows]
#   windows  also the mingw-w64 cross compiler, GoogleTest's sources and
#            wine64, for scripts/windows-check.sh
set -euo pipefail

packages=(
    cmake g++ make pkg-config git clang-format
    libgtest-dev libbenchmark-dev
    # The photo reader: two OpenCV modules, not the meta-package; zlib
    # writes the command-line test's oversized PNG.
    libopencv-core-dev libopencv-imgproc-dev zlib1g-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # Qt's own texts in Persian, and its WebP and TIFF decoders for photos.
    qt6-translations-l10n qt6-image-formats-plugins
    # The accessibility test turns Qt's accessibility on, as a live bus does.
    qt6-base-private-dev
    # The faces the window names: Liberation Sans, Noto Sans, Noto Naskh
    # Arabic UI and Nazli; locales lets the font test build a Persian locale.
    fonts-liberation fonts-noto-core fonts-noto-ui-core fonts-farsiweb locales
    xvfb xdotool x11-utils imagemagick strace
    # setxkbmap and the layouts, for the Persian keyboard test.
    x11-xkb-utils xkb-data
    # A real window manager for the screens test.
    openbox
    # A live accessibility bus, read as screen readers do, and a clipboard.
    at-spi2-core python3-gi gir1.2-atspi-2.0 xclip
    # dbus-run-session gives each headless run its own bus; dbus-x11 is
    # there so that the tests prove no run falls back to libdbus starting one.
    dbus-daemon dbus-x11
    clang libclang-rt-14-dev
    dpkg-dev desktop-file-utils appstream lintian
)
for group in "$@"; do
    case $group in
        windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine64) ;;
        *) echo "Unknown group: $group (known: windows)" >&2; exit 2 ;;
    esac
done

# dpkg's word on each package. Its files are in place from "unpacked" on; one
# that still owes its configuration or a trigger (unpacked, half-configured,
# triggers-awaited, triggers-pending) is usually another apt run at work on
# this machine, and apt-get would only fail on the lock that run holds: it
# counts as present. Absent: unknown to dpkg, never installed, removed
# (config-files) or a failed unpack (half-installed).
declare -A present=()
unsettled=()
while read -r name state; do
    case $state in
        installed) present[$name]=1 ;;
        unpacked | half-configured | triggers-awaited | triggers-pending)
            present[$name]=1
            unsettled+=("$name ($state)")
            ;;
    esac
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
[ ${#unsettled[@]} -eq 0 ] || echo "Present, dpkg not done with them yet: ${unsettled[*]}"
missing=()
for p in "${packages[@]}"; do
    [ -n "${present[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
# New faces: the system's font cache is written now, once, rather than by
# the first program that looks (a test running as root rewrote it mid-run).
if [[ " ${missing[*]}" == *" fonts-"* ]] && command -v fc-cache >/dev/null; then
    "${sudo[@]}" fc-cache -s
fi
