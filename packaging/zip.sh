#!/usr/bin/env bash
# A folder's files as a zip, at its root: read-only for all, stamped with
# one time and in one order, so that one build gives one zip byte for byte
# (the page's, the libretro cores'); with --programs, what can be run
# stays runnable (755), as a port's game and launch script must.
#   zip.sh FOLDER OUT.zip EPOCH [--programs]
set -euo pipefail
folder=$1
out=$2
epoch=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$folder/." "$stage/"
find "$stage" -type d -exec chmod 755 {} +
if [ "${4:-}" = --programs ]; then
    find "$stage" -type f -perm -u+x -exec chmod 755 {} +
    find "$stage" -type f ! -perm -u+x -exec chmod 644 {} +
else
    find "$stage" -type f -exec chmod 644 {} +
fi
find "$stage" -exec touch -h -d "@$epoch" {} +
out=$(realpath -m "$out")
rm -f "$out"
# Sorted, without the extra fields that hold owners and other times.
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort | TZ=UTC zip -q -X -D "$out" -@)
