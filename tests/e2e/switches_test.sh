#!/usr/bin/env bash
# Two switches in the window: Space leaves the title and turns the figure a
# quarter turn clockwise, Enter counter-clockwise; ESC still ends the game.
#   switches_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

start_xvfb
start_game --switches --no-record-scores
wait_for "frame under the title" 30 title title_done
xdotool key space
wait_for "status line" 10 life life_waiting

# The figure starts facing right: Space turns it down, Enter back right.
xdotool key space
sleep 0.3
shot down
sleep 0.4
shot further
read -r x0 y0 <<<"$(figure_at down)"
read -r x1 y1 <<<"$(figure_at further)"
[ "$y1" -gt "$y0" ] && [ "$x1" -eq "$x0" ] || fail "Space did not turn it down: from $x0,$y0 to $x1,$y1"
xdotool key Return
sleep 0.4
shot right
read -r x2 y2 <<<"$(figure_at right)"
[ "$x2" -gt "$x1" ] && [ "$y2" -ge "$y1" ] || fail "Enter did not turn it right: from $x1,$y1 to $x2,$y2"

xdotool key Escape
if ! ends_within 5; then
    xdotool key space Escape
fi
expect_exit 0 "ESC during a life"
echo PASS
