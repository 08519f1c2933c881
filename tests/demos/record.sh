#!/usr/bin/env bash
# Records one of the corpus's demos: the real game in a real window on a
# private X server, played by steer.c and typed at with xdotool.
#   record.sh TARVUNE OUT.demo refill|speed|esc|fast [SECONDS]
#     refill  steers to the gift for 5 minutes (past 15 points and a refill), then ESC
#     speed   '+', '-' and extended keys, runs into the balls; Y at the first
#             prompt, N at the second
#     esc     a few steps of the first life, then ESC
#     fast    the fastest pace ('+' 60 times), steered to the gift for SECONDS
#             (60 unless given), then ESC
set -euo pipefail
TARVUNE=$(realpath "$1")
OUT=$2
SCENARIO=$3
WORK=$(mktemp -d)
HERE=$(dirname "$(realpath "$0")")
# shellcheck source=../e2e/xvfb.sh
. "$HERE/../e2e/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool cc

cc -O2 -o "$WORK/steer" "$HERE/steer.c" -lX11
start_xvfb
start_game --record "$OUT" --force
wait_for "frame under the title" 30 title title_done
xdotool key space
wait_for "status line" 10 life life_waiting

case "$SCENARIO" in
refill)
    for _ in $(seq 20); do xdotool key plus; done
    "$WORK/steer" "$WINDOW" 300 gift || true
    xdotool key Escape
    ;;
speed)
    xdotool key Right plus plus minus F1 Home Down Insert minus minus Left
    "$WORK/steer" "$WINDOW" 300 ball
    xdotool key y
    "$WORK/steer" "$WINDOW" 300 ball
    xdotool key F2 n
    ;;
fast)
    for _ in $(seq 60); do xdotool key plus; done
    "$WORK/steer" "$WINDOW" "${4:-60}" gift || true
    xdotool key Escape
    ;;
esc)
    xdotool key Up
    sleep 2
    xdotool key Left
    sleep 1
    xdotool key Escape
    ;;
*) fail "no such scenario: $SCENARIO" ;;
esac
expect_exit 0 "the recorded game"
echo "recorded $OUT"
