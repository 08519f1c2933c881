#!/usr/bin/env bash
# The release folder's logic on stand-in artefacts: every kind named
# tarvune-VERSION-KIND.EXT, SHA256SUMS that sha256sum -c accepts, a README
# listing each file with its size and checksum, a folder packed twice the
# same byte for byte, and an unknown kind or a missing file refused.
#   release_test.sh RELEASE_SH
set -euo pipefail
RELEASE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
command -v zip >/dev/null || { echo "SKIP: zip is not installed"; exit 77; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DIST=$WORK/dist
mkdir -p "$WORK/in/core/system"
for f in a.deb b.deb w.zip p.zip pm.zip m.yml s.tar.gz; do echo "$f" >"$WORK/in/$f"; done
echo core >"$WORK/in/core/tarvune_libretro.so"
echo font >"$WORK/in/core/system/font"
"$RELEASE" place "$DIST" 9.8.7 debian-amd64 "$WORK/in/a.deb"
"$RELEASE" place "$DIST" 9.8.7 debian-arm64 "$WORK/in/b.deb"
"$RELEASE" place "$DIST" 9.8.7 windows-x64 "$WORK/in/w.zip"
"$RELEASE" place "$DIST" 9.8.7 web "$WORK/in/p.zip"
"$RELEASE" place "$DIST" 9.8.7 portmaster-aarch64 "$WORK/in/pm.zip"
"$RELEASE" place "$DIST" 9.8.7 flatpak "$WORK/in/m.yml"
"$RELEASE" place "$DIST" 9.8.7 source "$WORK/in/s.tar.gz"
for kind in libretro-linux-amd64 libretro-linux-arm64 libretro-windows-x64; do
    "$RELEASE" pack "$DIST" 9.8.7 "$kind" "$WORK/in/core" 1700000000
done
"$RELEASE" sums "$DIST" 9.8.7 0123abc

want="README
SHA256SUMS
tarvune-9.8.7-debian-amd64.deb
tarvune-9.8.7-debian-arm64.deb
tarvune-9.8.7-flatpak.yml
tarvune-9.8.7-libretro-linux-amd64.zip
tarvune-9.8.7-libretro-linux-arm64.zip
tarvune-9.8.7-libretro-windows-x64.zip
tarvune-9.8.7-portmaster-aarch64.zip
tarvune-9.8.7-source.tar.gz
tarvune-9.8.7-web.zip
tarvune-9.8.7-windows-x64.zip"
got=$(cd "$DIST" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "dist/ holds: $(echo $got)"
(cd "$DIST" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
[ "$(wc -l <"$DIST/SHA256SUMS")" -eq 10 ] || fail "SHA256SUMS: $(cat "$DIST/SHA256SUMS")"
grep -q '^Tarvune I 9.8.7, built from commit 0123abc$' "$DIST/README" || fail "README: no version and commit"
while read -r sum file; do
    grep -q "^$file  $(stat -c %s "$DIST/$file") bytes$" "$DIST/README" || fail "README: $file's size"
    grep -q "sha256 $sum" "$DIST/README" || fail "README: $file's checksum"
done <"$DIST/SHA256SUMS"
sums=$(cd "$DIST" && sha256sum tarvune-9.8.7-libretro-*.zip | cut -d' ' -f1 | sort -u | wc -l)
[ "$sums" -eq 1 ] || fail "one folder packed three times gave $sums zips"
listing=$(unzip -l "$DIST/tarvune-9.8.7-libretro-linux-amd64.zip")
grep -q ' system/font$' <<<"$listing" || fail "the core's zip lacks system/font: $listing"

status=0
"$RELEASE" place "$DIST" 9.8.7 debian-i386 "$WORK/in/a.deb" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown kind: status $status"
[ ! -e "$DIST/tarvune-9.8.7-debian-i386.deb" ] || fail "an unknown kind was placed"
status=0
"$RELEASE" place "$DIST" 9.8.7 web "$WORK/in/none.zip" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "a missing file: status $status"
echo "PASS: 10 artefacts named, summed and listed"
