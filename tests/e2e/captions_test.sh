#!/usr/bin/env bash
# Captions in the window: + pressed past the fastest pace sounds the bound
# tone, and "[speed limit]" is said in the title bar and the message box,
# never in the game's picture.
#   captions_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

start_xvfb
start_game --captions --no-record-scores
wait_for "frame under the title" 30 title title_done
xdotool key space
wait_for "status line" 10 life life_waiting

# 60 presses take the pace to 0 ms, the next sounds the tone. The game reads
# one key a step; a life that ends on the way waits for Space, a game for Y.
for ((i = 0; i < 300; i++)); do
    titled '\[speed limit\]' && break
    xdotool key plus
    ((i % 10 != 9)) || xdotool key space y
    sleep 0.05
done
titled '\[speed limit\]' || fail "no caption after $i presses of +: the title is \"$(title)\""
titled 'pace 0 ms' || fail "the pace is not at its bound: \"$(title)\""

escape_ends_game 5 "ESC during a life"
echo PASS
