#!/usr/bin/env bash
# The Debian package as a player gets it: lintian finds no error, every file
# belongs to root and no one else may write it, the desktop entry, icons and
# metainfo are where a desktop looks for them and valid, and the game answers
# --version and ends cleanly without a display.
# In CI (CI=true; as root or through sudo) apt-get installs it with its
# dependencies and removes it again. Anywhere else the machine is left as it
# was: the package is unpacked into a scratch folder and checked there, and
# apt-get only works out (-s) that its dependencies can be met.
#   install_test.sh DEB
set -euo pipefail
DEB=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
WORK=$(mktemp -d)
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
apt() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"; }
installed=
cleanup() {
    [ -z "$installed" ] || apt remove -y -q tarvune >/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# lintian leaves its temporary files (mldbm-*) behind: in WORK, removed at the end.
TMPDIR=$WORK lintian --fail-on error "$DEB" || fail "lintian found errors"
odd=$(dpkg-deb -c "$DEB" | awk '$2 != "root/root" || $1 ~ /^.....w|^........w/')
[ -z "$odd" ] || fail "files not root's alone: $odd"

if [ "${CI:-}" = true ]; then
    if dpkg-query -W -f='${Status}' tarvune 2>/dev/null | grep -q 'install ok installed'; then
        fail "tarvune is already installed here; remove it first, this check must leave the machine as it was"
    fi
    apt install -y -q "$DEB" >"$WORK/apt.log" || fail "apt-get install: $(cat "$WORK/apt.log")"
    installed=yes
    ROOT=
    man -w tarvune >/dev/null || fail "no manual page"
else
    echo "Not installing $(basename "$DEB") on this machine (CI=true does): checking it unpacked"
    apt-get -s install "$DEB" >"$WORK/apt.log" 2>&1 || fail "its dependencies cannot be met: $(cat "$WORK/apt.log")"
    ROOT=$WORK/root
    dpkg-deb -x "$DEB" "$ROOT"
    MANWIDTH=80 man -l "$ROOT/usr/share/man/man6/tarvune.6.gz" >/dev/null 2>"$WORK/man.log" &&
        [ ! -s "$WORK/man.log" ] || fail "the manual page: $(cat "$WORK/man.log")"
fi
GAME=$ROOT/usr/games/tarvune

version=$("$GAME" --version)
[ "$version" = "tarvune $(dpkg-deb -f "$DEB" Version)" ] || fail "--version printed '$version'"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$WORK/data" "$GAME" </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "no-display start: status $status, expected 1"
grep -q "pulse una tecla para terminar" "$WORK/out" || fail "no-display start printed: $(cat "$WORK/out")"

id=org.tarvune.tarvune
desktop=$ROOT/usr/share/applications/$id.desktop
"$HERE/metadata_test.sh" "$desktop" "$ROOT/usr/share/metainfo/$id.metainfo.xml" >/dev/null || fail "metadata"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = /usr/games/tarvune ] || fail "desktop entry does not start /usr/games/tarvune"
for size in 16 32 48 64 128 256 512; do
    icon=$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done
icon=$ROOT/usr/share/icons/hicolor/scalable/apps/$id.svg
file -b "$icon" | grep -q "^SVG Scalable Vector Graphics image" || fail "$icon: $(file -b "$icon")"

if [ -n "$installed" ]; then
    apt remove -y -q tarvune >/dev/null
    installed=
    [ ! -e /usr/games/tarvune ] || fail "/usr/games/tarvune is still there after apt-get remove"
    echo "PASS: $(basename "$DEB") installs, starts, validates and removes"
else
    echo "PASS: $(basename "$DEB") unpacked starts and validates; its dependencies can be met"
fi
