#!/usr/bin/env bash
# The icons drawn at build time: every size a square of its size with
# transparent corners around an opaque tile, and the scalable icon the same
# picture as the largest PNG's but for the rounding of its corners.
#   icons_test.sh ICONS_DIR APP_ID
set -euo pipefail
DIR=$1
ID=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in /usr/bin/convert /usr/bin/compare rsvg-convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

for size in 16 32 48 64 128 256 512; do
    png=$DIR/${size}x${size}/apps/$ID.png
    # width, height, then the alpha of a corner, of the frame's middle and of the centre
    got=$(/usr/bin/convert "$png" -alpha extract -format '%w %h %[fx:p{0,0}] %[fx:p{w/2,h/16+h/64}] %[fx:p{w/2,h/2}]' info:)
    [ "$got" = "$size $size 0 1 1" ] || fail "$png: size and alpha $got"
done

svg=$DIR/scalable/apps/$ID.svg
rsvg-convert -w 256 -h 256 "$svg" -o "$WORK/svg.png"
png=$DIR/256x256/apps/$ID.png
# Within the tile's straight edges every pixel is the PNG's.
inside=$(/usr/bin/compare -metric AE "$WORK/svg.png[160x216+48+20]" "${png}[160x216+48+20]" null: 2>&1) || true
[ "$inside" = 0 ] || fail "the scalable icon differs from $png in $inside pixels inside its corners"
all=$(/usr/bin/compare -metric AE "$WORK/svg.png" "$png" null: 2>&1) || true
[ "$all" -lt 1000 ] || fail "the scalable icon differs from $png in $all pixels"
echo PASS
