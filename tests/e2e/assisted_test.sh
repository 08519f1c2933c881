#!/usr/bin/env bash
# An assisted pace in the window: the title bar says it, the game's waits
# take twice their time, and the demo it records proves its game as any
# other.
#   assisted_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

start_xvfb
start_game --assisted 2 --record "$WORK/slow.demo" --no-record-scores
wait_for "frame under the title" 60 title title_done
titled 'assisted x2' || fail "the title does not say the pace: \"$(title)\""
xdotool key space
wait_for "status line" 10 life life_waiting
xdotool key Right
sleep 1
escape_ends_game 8 "ESC during a life"
"$TARVUNE" --verify "$WORK/slow.demo" >"$WORK/verify.out" 2>&1 || fail "the demo does not prove its game: $(cat "$WORK/verify.out")"
echo PASS
