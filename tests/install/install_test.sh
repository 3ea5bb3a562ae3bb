#!/usr/bin/env bash
# Installs Ohmara into a scratch folder and validates what a desktop reads;
# then builds the Debian package and checks its files and dependencies.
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
)
for size in 16 32 48 64 128; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

echo "== cmake --install"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
for f in "${expected[@]}"; do
    [ -f "$work/root/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done
for size in 16 32 48 64 128; do
    dims=$(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [ "$dims" = "${size}x${size}" ] || { echo "FAIL: the ${size}px icon is $dims"; exit 1; }
done
desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml"

echo "== cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/ohmara_*.deb)
listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
for f in "${expected[@]}"; do
    grep -qx "$f" <<<"$listed" || { echo "FAIL: the package lacks $f"; exit 1; }
done
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/$id.metainfo.xml"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-noto-core; do
    grep -q "$lib" <<<"$depends" || { echo "FAIL: Depends lacks $lib"; exit 1; }
done
if [ "$(id -u)" -eq 0 ]; then
    dpkg --dry-run -i "$deb" >/dev/null
    echo "dpkg --dry-run -i: the package would install"
fi
echo PASS
