#!/usr/bin/env bash
# The real game in a real window: the screen as the rules lay it out, keys
# typed at it, and ESC ending it with status 0.
#   play_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

start_xvfb
start_game

# The title: the banner slides in, then the frame and the key help appear.
wait_for "frame under the title" 30 title title_done
xdotool key space

# The first life waits for its first key, everything in place.
wait_for "status line" 10 life life_waiting
expect "points field: white text" only "$BLACK" "$WHITE" -- life 0 0 160 8
expect "frame: top side" only "$WHITE" -- life 0 36 640 1
expect "frame: bottom side" only "$WHITE" -- life 0 464 640 1
expect "frame: left side" only "$WHITE" -- life 0 36 1 429
expect "frame: right side" only "$WHITE" -- life 639 36 1 429
expect "key-help strip: bottom side" only "$WHITE" -- life 0 479 640 1
expect "\"+,-\" at x 124 in the figure's colour" only "$BLACK" "$CYAN" -- life 124 468 24 8
expect "\"Speed\" at x 156 in white" only "$BLACK" "$WHITE" -- life 156 468 40 8
expect "\"ESC\" at x 436 in the figure's colour" only "$BLACK" "$CYAN" -- life 436 468 24 8
expect "\"Quit\" at x 468 in white" only "$BLACK" "$WHITE" -- life 468 468 32 8
expect "playfield: balls, figure and gift" only "$BLACK" "$WHITE" "$CYAN" "$RED" -- life 1 37 638 427

# Nothing moves until the first key; an arrow starts the life.
sleep 0.3
shot still
[ "$(digest life 1 37 638 427)" = "$(digest still 1 37 638 427)" ] || fail "the playfield moved before the first key"
xdotool key Right
sleep 0.3
shot moving
[ "$(digest still 1 37 638 427)" != "$(digest moving 1 37 638 427)" ] || fail "nothing moves after an arrow"
xdotool key plus Escape
# A ball on the gift holds the game for its 3 s laugh before ESC is read.
# Should a ball have reached the figure first, the end of the life waits for
# the space bar and ignores ESC; the next life's first key is ESC then.
if ! ends_within 5; then
    shot ended
    has "$WHITE" ended 275 26 160 8 || fail "ESC did not end the game"
    xdotool key space Escape
fi
expect_exit 0 "ESC during a life"
echo PASS
