#!/usr/bin/env bash
# Closing the window, or SIGTERM/SIGINT, ends the game as ESC does: status 0,
# whatever the game is doing at the time.
#   close_test.sh TARVUNE WM_DELETE
set -euo pipefail
TARVUNE=$1
WM_DELETE=$2
WORK=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool

start_xvfb

start_game
"$WM_DELETE" "$WINDOW"
expect_exit 0 "WM_DELETE_WINDOW at the title"

start_game
xdotool key space
sleep 0.2  # inside the 500 ms pause after the title
"$WM_DELETE" "$WINDOW"
expect_exit 0 "WM_DELETE_WINDOW inside a delay"

for signal in TERM INT; do
    start_game
    sleep 0.3
    kill -s "$signal" "$GAME_PID"
    expect_exit 0 "SIG$signal"
done
echo "PASS"
