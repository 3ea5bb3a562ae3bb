#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what Debian can check of the Windows build. Debian has no Qt for
# Windows, so the window is not built; instead:
#  1. the core library and its GoogleTest suite are cross-built with
#     mingw-w64 (warnings as errors) in build-windows/ (preset windows),
#     GoogleTest from Debian's source package, and the suite runs under
#     wine64 in a throwaway Wine prefix;
#  2. resources/ohmara.rc is compiled with windres, and the object must hold
#     the manifest (RT_MANIFEST, id 1), byte for byte, and the icon group
#     MAINICON with every image of resources/ohmara.ico.
# OHMARA_SKIP_WINDOWS=1 skips it all.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${OHMARA_SKIP_WINDOWS:-}" = 1 ]; then
    echo "SKIPPED: the Windows cross-check (OHMARA_SKIP_WINDOWS=1): the core was not built for Windows," \
         "its tests did not run under Wine and the resource script was not compiled."
    exit 0
fi

scripts/setup.sh windows
jobs=$(nproc 2>/dev/null || echo 2)
triplet=x86_64-w64-mingw32
wine=/usr/lib/wine/wine64   # Debian's wine64 installs no command on PATH
[ -x "$wine" ] || wine=$(command -v wine64)
wineserver=$(dirname "$wine")/wineserver

work=$(mktemp -d "${TMPDIR:-/tmp}/ohmara-windows.XXXXXX")
# The processes of our Wine: each detaches into a session of its own, so
# they are found by the prefix in their environment.
wine_pids() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        grep -qzx "WINEPREFIX=$work/prefix" "$environ" 2>/dev/null && basename "$(dirname "$environ")"
    done
    return 0
}
cleanup() {
    # Wine leaves its server and a few services running for a while: end
    # them, and wait until they are gone, before the prefix goes.
    if [ -d "$work/prefix" ]; then
        local pids
        pids=$(wine_pids)
        WINEPREFIX="$work/prefix" TMPDIR="$work/tmp" "$wineserver" -k 2>/dev/null || true
        WINEPREFIX="$work/prefix" TMPDIR="$work/tmp" "$wineserver" -w 2>/dev/null || true
        for _ in $(seq 100); do
            local left=""
            for pid in $pids; do [ -e "/proc/$pid" ] && left=1; done
            [ -z "$left" ] && break
            sleep 0.1
        done
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== Windows: the core and core_tests, cross-built with mingw-w64"
# The preset "windows" (CMakePresets.json); its chatter shows only on failure.
if ! out=$(cmake --preset windows 2>&1); then
    echo "$out"
    exit 1
fi
cmake --build --preset windows --parallel "$jobs"
exe=build-windows/tests/core_tests.exe
# The C++ runtime must be inside: a Windows machine has no libstdc++ DLL.
dlls=$("$triplet-objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '\n' ' ')
echo "DLLs it loads: $dlls"
if grep -qiE 'libstdc\+\+|libgcc|libwinpthread' <<<"$dlls"; then
    echo "FAIL: core_tests.exe needs the mingw runtime DLLs"
    exit 1
fi

echo "== Windows: core_tests under wine64"
mkdir -p "$work/home" "$work/tmp"
# A Wine of its own: prefix, home and server folder in the scratch folder, no
# display, and no Mono, Gecko or desktop menu entries to set up.
in_wine() {
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
        WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" \
        "$wine" "$@"
}
# The prefix first, quietly: its set-up notes (such as the 32-bit part this
# 64-bit Wine lacks) say nothing about Ohmara.
in_wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
in_wine "$exe" --gtest_brief=1

echo "== Windows: resources/ohmara.rc with windres"
res=build-windows/ohmara-resources.o
"$triplet-windres" resources/ohmara.rc -O coff -o "$res"
# windres reads the object back as a resource script: the types and names.
"$triplet-windres" -i "$res" -O rc -o "$work/resources.rc"
grep -q '^1 24 /\* RT_MANIFEST \*/' "$work/resources.rc" || { echo "FAIL: no manifest with id 1"; exit 1; }
grep -q '^"MAINICON" 14 /\* RT_GROUP_ICON \*/' "$work/resources.rc" || { echo "FAIL: no icon group MAINICON"; exit 1; }
images=$(od -An -tu2 -j4 -N2 resources/ohmara.ico | tr -d ' ')
icons=$(grep -c '^[0-9]* 3 /\* RT_ICON \*/' "$work/resources.rc" || true)
grep -q "Has $images elements" "$work/resources.rc" && [ "$icons" = "$images" ] ||
    { echo "FAIL: MAINICON holds $icons images, ohmara.ico has $images"; exit 1; }
# The manifest is stored as it is: its bytes must be in the resource section.
"$triplet-objcopy" -O binary -j .rsrc "$res" "$work/rsrc.bin"
section=$(od -An -v -tx1 "$work/rsrc.bin" | tr -d ' \n')
manifest=$(od -An -v -tx1 resources/ohmara.manifest | tr -d ' \n')
[[ $section == *"$manifest"* ]] || { echo "FAIL: the manifest in the object differs from resources/ohmara.manifest"; exit 1; }
echo "ohmara.rc: manifest (id 1) as in resources/ohmara.manifest; MAINICON with $images images"
echo "Windows check: PASS"
