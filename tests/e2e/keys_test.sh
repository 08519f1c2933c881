#!/usr/bin/env bash
# The player's own keys: WASD in the settings file's [keys] steer the figure,
# a mapping that would leave ESC to no key is refused and named, and a
# damaged line elsewhere in the file is passed over; both are said on
# standard error and in the window.
#   keys_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

mkdir -p "$WORK/config/tarvune"
cat >"$WORK/config/tarvune/settings.conf" <<'CONF'
volume = loud
[keys]
w = up
a = left
s = down
d = right
escape = nothing
CONF

start_xvfb
start_game
wait_for "frame under the title" 30 title title_done
grep -q "line 7: escape = nothing is refused: no key would be left to press ESC (quit)" "$WORK/stderr" ||
    fail "the refused mapping is not named: $(cat "$WORK/stderr")"
grep -q "line 1: expected a whole number from 0 to 100" "$WORK/stderr" ||
    fail "the damaged line is not named: $(cat "$WORK/stderr")"
# And in the window, for a player with no terminal: its title bar and the
# message box over the picture.
titled "line 7: escape = nothing is refused: no key would be left to press ESC (quit)" ||
    fail "the window does not name the refused mapping: \"$(title)\""
titled "line 1: expected a whole number from 0 to 100" || fail "the window does not name the damaged line: \"$(title)\""
expect "no message box over the picture" has '#0000AA' title 0 380 640 90
# The box hides the playfield's lower part, where the figure may go: the
# life starts once it is gone.
box_gone() { ! has '#0000AA' "$1" 0 380 640 90; }
wait_for "the message box to go" 20 clear box_gone
xdotool key space
wait_for "status line" 10 life life_waiting

# D starts the life going right; W turns it up, A left, S down.
wasd() {
    STEERED="$(after d) $(after w) $(after a) $(after s)"
    [ "$STEERED" = "right up left down" ]
}
steer_until "D, W, A, S went" wasd y

# ESC was kept: it ends the game (after the laugh or the end of a life, as
# in play_test.sh).
escape_ends_game 5 "ESC during a life"
echo PASS
