#!/usr/bin/env bash
# The Flatpak manifest without building it (that needs Flathub's runtime):
# flatpak-builder reads it, it is named after the app id and builds that id,
# every Debian package it fetches has the checksum Debian's archive gives
# that version (where this machine's package lists know it) and comes from
# the snapshot archive, and its runtime's support has not ended
# (flatpak_runtimes.txt, beside this test, holds the dates).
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

# Each Debian package's file name and checksum, as the manifest fetches them.
debs() {
    python3 -c 'import json, sys
for module in json.load(sys.stdin)["modules"]:
    for source in module.get("sources", []):
        name = source.get("dest-filename") or source.get("url", "").rsplit("/", 1)[-1]
        if name.endswith(".deb"):
            print(name, source["sha256"])' <"$1"
}
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
checked=0
while read -r deb sha; do
    IFS=_ read -r name version _ <<<"${deb%.deb}"
    want=$(apt-cache show "$name=$version" 2>/dev/null | sed -n 's/^SHA256: //p' | head -n 1) || true
    if [ -z "$want" ]; then
        echo "not checked: this machine's lists do not know $name $version"
        continue
    fi
    [ "$sha" = "$want" ] || fail "$deb: sha256 $sha, Debian's archive has $want"
    checked=$((checked + 1))
done < <(debs "$WORK/manifest.json")
# Debian's pool drops old versions; the snapshot archive keeps every file.
grep -q 'url: https://deb.debian.org/debian/pool/' "$MANIFEST" && fail "a font package comes from Debian's pool, which drops old versions"

# The runtime named in `manifest` is supported today, by the table beside
# this test; an empty answer when it is, else why not.
runtime_dead() {
    local version end
    version=$(sed -n "s/^runtime-version: *'\{0,1\}\([0-9.]*\)'\{0,1\}\$/\1/p" "$1")
    [ -n "$version" ] || { echo "no runtime-version"; return; }
    end=$(sed -n "s/^$version  *\([0-9-]*\)\$/\1/p" "$RUNTIMES")
    [ -n "$end" ] || { echo "runtime $version is not in $RUNTIMES"; return; }
    [[ "$(date -u +%F)" > "$end" ]] && echo "runtime $version reached its end of life on $end"
    return 0
}
RUNTIMES=$(dirname "$0")/flatpak_runtimes.txt
dead=$(runtime_dead "$MANIFEST")
[ -z "$dead" ] || fail "$dead: Flathub refuses it"
# The check refuses an ended runtime, and one it does not know.
for old in 23.08 19.08; do
    sed "s/^runtime-version: .*/runtime-version: '$old'/" "$MANIFEST" >"$WORK/old.yml"
    [ -n "$(runtime_dead "$WORK/old.yml")" ] || fail "runtime $old is taken as supported"
done
echo "PASS: the manifest reads, on a supported runtime ($(sed -n 's/^runtime-version: //p' "$MANIFEST" | tr -d "'")); $checked Debian packages have Debian's checksums"
