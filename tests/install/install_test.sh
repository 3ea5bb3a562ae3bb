#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs Ohmara into a scratch folder and validates what a desktop reads;
# then builds the Debian package and checks its files, its dependencies, the
# hardening of its executable and what lintian says of it.
# Usage: install_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=org.ohmara.Ohmara

expected=(
    usr/bin/ohmara
    usr/share/applications/$id.desktop
    usr/share/metainfo/$id.metainfo.xml
    usr/share/doc/ohmara/copyright
    usr/share/doc/ohmara/changelog.gz
    usr/share/man/man1/ohmara.1.gz
)
for size in 16 32 48 64 128; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

# What a desktop and a software centre read from an installed tree; both
# tell of photos, in English and in Persian.
validate_desktop_files() { # root
    desktop-file-validate "$1/usr/share/applications/$id.desktop"
    appstreamcli validate --no-net --pedantic "$1/usr/share/metainfo/$id.metainfo.xml"
    grep -q '^Keywords=.*;photo;' "$1/usr/share/applications/$id.desktop" &&
        grep -q '^Keywords\[fa\]=.*;عکس;' "$1/usr/share/applications/$id.desktop" ||
        { echo "FAIL: the desktop entry's keywords say nothing of photos"; exit 1; }
    grep -q 'from a photo of the resistor' "$1/usr/share/metainfo/$id.metainfo.xml" &&
        grep -q 'lang="fa">اهمارا حلقه‌ها را از روی عکس مقاومت هم می‌خواند' \
            "$1/usr/share/metainfo/$id.metainfo.xml" ||
        { echo "FAIL: the software centre's description says nothing of photos"; exit 1; }
}

echo "== cmake --install"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
for f in "${expected[@]}"; do
    [ -f "$work/root/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done
for size in 16 32 48 64 128; do
    dims=$(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [ "$dims" = "${size}x${size}" ] || { echo "FAIL: the ${size}px icon is $dims"; exit 1; }
done
validate_desktop_files "$work/root"

echo "== cpack -G DEB"
if ! out=$(cd "$build" && cpack -G DEB -B "$work/package" 2>&1); then
    echo "$out"
    exit 1
fi
deb=$(ls "$work"/package/ohmara_*.deb)
listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
for f in "${expected[@]}"; do
    grep -qx "$f" <<<"$listed" || { echo "FAIL: the package lacks $f"; exit 1; }
done
dpkg-deb -x "$deb" "$work/unpacked"
validate_desktop_files "$work/unpacked"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-noto-core \
    qt6-translations-l10n qt6-image-formats-plugins; do
    grep -q "$lib" <<<"$depends" || { echo "FAIL: Depends lacks $lib"; exit 1; }
done

# With the photo reader: the packaged program reads a photo with the
# packaged module, which must match the size and checksum recorded for it
# after stripping.
if [ -x "$build/tests/photo/render_photo" ]; then
    echo "== the packaged program reads a photo"
    "$build/tests/photo/render_photo" "$work/resistor.png"
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u OHMARA_PHOTO_PLUGIN \
        "$work/unpacked/usr/bin/ohmara" --read-photo "$work/resistor.png") ||
        { echo "FAIL: $answer"; exit 1; }
    grep -q '"status": "confident"' <<<"$answer" || { echo "FAIL: $answer"; exit 1; }
    echo "$answer"
fi

echo "== hardening of the packaged executable"
exe="$work/unpacked/usr/bin/ohmara"
header=$(readelf -h -W "$exe")
dynamic=$(readelf -d -W "$exe")
segments=$(readelf -l -W "$exe")
imports=$(readelf --dyn-syms -W "$exe" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
grep -q 'Type: *DYN' <<<"$header" && grep -q 'FLAGS_1.*PIE' <<<"$dynamic" ||
    { echo "FAIL: not a position-independent executable"; exit 1; }
grep -q 'GNU_RELRO' <<<"$segments" || { echo "FAIL: no RELRO segment"; exit 1; }
grep -q 'FLAGS_1.*NOW\|(FLAGS).*BIND_NOW' <<<"$dynamic" ||
    { echo "FAIL: symbols are not bound at start-up (no BIND_NOW)"; exit 1; }
grep -qx '__stack_chk_fail' <<<"$imports" || { echo "FAIL: no stack protector"; exit 1; }
# _FORTIFY_SOURCE shows only where a call's buffer size is known when
# compiling: then the checked variant (__sprintf_chk) is called instead. As
# lintian does, fail when calls that could be checked appear and none is;
# the mem* functions are left out, since copies of unknown size use them
# however the program is built.
libc=$(c++ -print-file-name=libc.so.6)
checked_in_libc=$(readelf --dyn-syms -W "$libc" |
    sed -n 's/.* __\([a-z0-9_]*\)_chk@.*/\1/p' | grep -vx 'mem\(cpy\|move\|set\)' | sort -u || true)
unchecked=$(grep -Fx -f <(echo "$checked_in_libc") <<<"$imports" || true)
checked=$(grep -x '__.*_chk' <<<"$imports" | grep -vx '__stack_chk_fail' || true)
if [ -n "$unchecked" ] && [ -z "$checked" ]; then
    echo "FAIL: calls libc functions that have checked variants, none checked:" $unchecked
    exit 1
fi
echo "PIE, RELRO, BIND_NOW, stack protector; checked calls: ${checked:-none}, unchecked: ${unchecked:-none}"

echo "== lintian --pedantic"
# Errors and warnings fail, and so do the informational tags a packager
# fixes: hardening, leftover sections, a thin description.
command -v lintian >/dev/null || { echo "FAIL: lintian is missing (scripts/setup.sh installs it)"; exit 1; }
# Its scratch files go with ours (it leaves some behind in TMPDIR).
mkdir "$work/lintian"
report=$(TMPDIR="$work/lintian" lintian --pedantic --display-info --fail-on none "$deb" 2>&1 |
    { grep -v 'running with root privileges' || true; })
[ -z "$report" ] || echo "$report"
if grep -E '^(E|W): |^I: [^ ]+ (hardening-|binary-has-unneeded-section|extended-description-is-probably-too-short)' <<<"$report" >/dev/null; then
    echo "FAIL: lintian"
    exit 1
fi
echo "lintian: no errors or warnings"

if [ "$(id -u)" -eq 0 ]; then
    dpkg --dry-run -i "$deb" >/dev/null
    echo "dpkg --dry-run -i: the package would install"
fi
echo PASS
