#!/usr/bin/env bash
# The Debian package as a player gets it: lintian finds no error, apt-get
# installs it with its dependencies, the installed game answers --version and
# ends cleanly without a display, its desktop entry, icons and metainfo are
# valid, and apt-get removes it again. Runs as root (or through sudo).
#   install_test.sh DEB
set -euo pipefail
DEB=$(realpath "$1")
WORK=$(mktemp -d)
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
installed=
cleanup() {
    [ -z "$installed" ] || as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tarvune >/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if dpkg-query -W -f='${Status}' tarvune 2>/dev/null | grep -q 'install ok installed'; then
    fail "tarvune is already installed here; remove it first, this check must leave the machine as it was"
fi

lintian --fail-on error "$DEB" || fail "lintian found errors"

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$DEB" >"$WORK/apt.log" ||
    fail "apt-get install: $(cat "$WORK/apt.log")"
installed=yes

version=$(/usr/games/tarvune --version)
[ "$version" = "tarvune $(dpkg-deb -f "$DEB" Version)" ] || fail "--version printed '$version'"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER /usr/games/tarvune </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "no-display start: status $status, expected 1"
grep -q "pulse una tecla para terminar" "$WORK/out" || fail "no-display start printed: $(cat "$WORK/out")"

desktop=/usr/share/applications/org.tarvune.tarvune.desktop
desktop-file-validate "$desktop" || fail "desktop entry"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = /usr/games/tarvune ] || fail "desktop entry does not start /usr/games/tarvune"
appstreamcli validate --no-net /usr/share/metainfo/org.tarvune.tarvune.metainfo.xml || fail "metainfo"
for size in 16 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/org.tarvune.tarvune.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done
man -w tarvune >/dev/null || fail "no manual page"

as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tarvune >/dev/null
installed=
[ ! -e /usr/games/tarvune ] || fail "/usr/games/tarvune is still there after apt-get remove"
echo "PASS: $(basename "$DEB") installs, starts, validates and removes"
