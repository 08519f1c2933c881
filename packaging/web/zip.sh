#!/usr/bin/env bash
# The page as a game site takes it: index.html at the root of the zip, every
# file the page's build folder holds (only what players load, every path
# relative), read-only for all and stamped with one time, so that one build
# gives one zip byte for byte.
#   zip.sh PAGE_DIR OUT.zip EPOCH
set -euo pipefail
page=$1
out=$2
epoch=$3
[ -f "$page/index.html" ] || { echo "zip.sh: $page holds no index.html" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$page/." "$stage/"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
find "$stage" -exec touch -h -d "@$epoch" {} +
out=$(realpath -m "$out")
rm -f "$out"
# Sorted, without the extra fields that hold owners and other times.
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort | TZ=UTC zip -q -X -D "$out" -@)
