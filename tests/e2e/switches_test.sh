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

clockwise() { case $1 in right) echo down ;; down) echo left ;; left) echo up ;; up) echo right ;; *) echo none ;; esac; }

# Space starts the life with a quarter turn, Space again turns it clockwise,
# Enter back. A ball may end the life on the way, or a wall stop the figure:
# then the next life (or turn) tries again.
for ((try = 1; ; try++)); do
    first=$(after space)
    second=$(after space)
    third=$(after Return)
    if [ "$first" != still ] && [ "$second" = "$(clockwise "$first")" ] && [ "$(clockwise "$third")" = "$second" ]; then
        break
    fi
    shot now
    if [ "$try" -ge 4 ] || ! { life_over now || [ "$first" = still ] || [ "$second" = still ] || [ "$third" = still ]; }; then
        fail "Space then Space then Enter went $first, $second, $third"
    fi
    if life_over now; then
        xdotool key space
        sleep 0.5
    fi
done

escape_ends_game 5 "ESC during a life"
echo PASS
