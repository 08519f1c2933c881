#!/usr/bin/env bash
# What a software centre reads: the desktop entry valid, the AppStream
# metainfo clean under both validators (appstreamcli, pedantic; and
# appstream-util, which Flathub's linter relies on), the entry, the metainfo
# and the window's class all named after the app id, and every listed
# screenshot drawn, at its stated size.
#   metadata_test.sh DESKTOP METAINFO [SCREENSHOTS_DIR]
set -euo pipefail
DESKTOP=$1
METAINFO=$2
SHOTS=${3:-}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli appstream-util; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

desktop-file-validate "$DESKTOP" || fail "$DESKTOP"

# appstreamcli before 1.0 (Debian 12 has 0.16) does not know <developer>,
# which replaced <developer_name>; that one note is all it may say.
out=$(appstreamcli validate --pedantic --no-net "$METAINFO" 2>&1) || fail "appstreamcli: $out"
version=$(appstreamcli --version | grep -o '[0-9][0-9.]*' | head -n 1)
issues=$(grep -E '^[EWIP]:' <<<"$out" || true)
if [ "${version%%.*}" -lt 1 ]; then
    issues=$(grep -vE '^I: [^:]+:[0-9]+: unknown-tag developer$' <<<"$issues" || true)
fi
[ -z "$issues" ] || fail "appstreamcli validate --pedantic: $out"
out=$(appstream-util validate-relax --nonet "$METAINFO" 2>&1) || fail "appstream-util validate-relax: $out"
echo "$out"

id=$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$METAINFO")
[ "$(basename "$DESKTOP")" = "$id.desktop" ] || fail "the desktop entry is not named after $id"
[ "$(basename "$METAINFO")" = "$id.metainfo.xml" ] || fail "the metainfo is not named after $id"
grep -qx "Icon=$id" "$DESKTOP" || fail "the desktop entry's icon is not $id"
grep -qx "StartupWMClass=$id" "$DESKTOP" || fail "the desktop entry's StartupWMClass is not $id"

if [ -n "$SHOTS" ]; then
    listed=0
    while read -r size url; do
        shot=$SHOTS/${url##*/}
        [ -f "$shot" ] || fail "$url: no $shot"
        [ "$(/usr/bin/identify -format '%wx%h' "$shot")" = "$size" ] || fail "$shot is not $size"
        listed=$((listed + 1))
    done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>|\1x\2 \3|p' "$METAINFO")
    [ "$listed" -ge 1 ] || fail "$METAINFO lists no screenshots"
    [ "$(grep -c '<caption>' "$METAINFO")" -eq "$listed" ] || fail "a screenshot has no caption"
fi
echo PASS
