#!/usr/bin/env bash
# The Flatpak manifest without building it (that needs Flathub's runtime):
# flatpak-builder reads it, it is named after the app id and builds that id,
# and every Debian package it fetches has the checksum Debian's archive
# gives that version, where this machine's package lists know it.
#   flatpak_test.sh MANIFEST APP_ID
set -euo pipefail
MANIFEST=$(realpath "$1")
ID=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v flatpak-builder >/dev/null || { echo "SKIP: flatpak-builder is not installed"; exit 77; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

[ "$(basename "$MANIFEST")" = "$ID.yml" ] || fail "the manifest is not named after $ID"
# flatpak-builder keeps a state folder where it runs.
(cd "$WORK" && flatpak-builder --show-manifest "$MANIFEST") >"$WORK/manifest.json" || fail "flatpak-builder cannot read it"
grep -q "^  \"id\" : \"$ID\",$" "$WORK/manifest.json" || fail "it does not build $ID"

checked=0
while read -r url sha; do
    deb=${url##*/}
    IFS=_ read -r name version _ <<<"${deb%.deb}"
    want=$(apt-cache show "$name=$version" 2>/dev/null | sed -n 's/^SHA256: //p' | head -n 1) || true
    if [ -z "$want" ]; then
        echo "not checked: this machine's lists do not know $name $version"
        continue
    fi
    [ "$sha" = "$want" ] || fail "$deb: sha256 $sha, Debian's archive has $want"
    checked=$((checked + 1))
done < <(sed -n 's/^ *"url" : "\(.*\.deb\)",$/\1/p; s/^ *"sha256" : "\(.*\)",$/\1/p' "$WORK/manifest.json" | paste - -)
echo "PASS: the manifest reads; $checked Debian packages have Debian's checksums"
