#!/usr/bin/env bash
# The Depends of the libraries FILE... link with, worked out by
# dpkg-shlibdeps against the packages that packaging/arm64-root.sh fetched
# into DIR, as if they were installed: their file lists (under DIR/root),
# shlibs and symbols go into a dpkg database of DIR's own.
#   cross-depends.sh DIR FILE...   prints e.g. "libc6 (>= 2.34), libsdl2-2.0-0 (>= 2.0.12)"
set -euo pipefail
DIR=$(realpath "$1")
shift
ROOT=$DIR/root
DB=$DIR/dpkg
ARCH=arm64
MULTIARCH=$(dpkg-architecture -a "$ARCH" -qDEB_HOST_MULTIARCH 2>/dev/null)

if [ ! -e "$DB/.complete" ]; then
    rm -rf "$DB"
    mkdir -p "$DB/info" "$DB/updates"
    : >"$DB/status"
    control=$(mktemp -d)
    for deb in "$DIR"/apt/archives/*.deb; do
        rm -rf "${control:?}"/*
        dpkg-deb -e "$deb" "$control"
        name=$(dpkg-deb -f "$deb" Package)
        dpkg-deb -c "$deb" | awk -v root="$ROOT" '{ sub(/^\./, "", $6); if ($6 != "/") print root $6 }' |
            sed 's|/$||' >"$DB/info/$name.list"
        for part in shlibs symbols; do
            [ ! -e "$control/$part" ] || cp "$control/$part" "$DB/info/$name.$part"
        done
        { cat "$control/control"; echo "Status: install ok installed"; echo; } >>"$DB/status"
    done
    rm -rf "$control"
    touch "$DB/.complete"
fi

files=()
for f in "$@"; do files+=("$(realpath "$f")"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
printf 'Source: tarvune\n\nPackage: tarvune\nArchitecture: any\n' >"$work/debian/control"
(cd "$work" && DEB_HOST_ARCH=$ARCH DEB_HOST_MULTIARCH=$MULTIARCH dpkg-shlibdeps --admindir="$DB" -O \
    -l"$ROOT/usr/lib/$MULTIARCH" -l"$ROOT/lib/$MULTIARCH" -l"$ROOT/usr/lib/$MULTIARCH/pulseaudio" "${files[@]}") |
    sed -n 's/^shlibs:Depends=//p'
