#!/usr/bin/env bash
# An assisted pace in the window, timed: a short game at x2 (a life, then
# ESC) takes twice the real time of its own demo replayed in the window at
# x1, and that demo replayed with --assisted 2 takes twice it too, says so
# in the title, and ends on the recorded final screen (the replay's own
# check: status 0, nothing said), as --timedemo and --verify find.
#   assisted_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# timed what do option...: the game from its frame under the title to its
# end, with `do` run from there, in ms as $TOOK; what it said on standard
# error must be nothing.
timed() {
    local what=$1 do=$2 from
    shift 2
    start_game "$@"
    wait_for "frame under the title" 60 title title_done
    from=$(now_ms)
    "$do"
    ends_within 40 || fail "$what: still running after 40 s"
    TOOK=$(($(now_ms) - from))
    expect_exit 0 "$what"
    [ ! -s "$WORK/stderr" ] || fail "$what said: $(cat "$WORK/stderr")"
    echo "$what: $TOOK ms"
}

# The live game: Space, a key that starts the life, 3 s of it, ESC; should a
# ball end the life first, its end waits for Space, and the next life's first
# key is ESC.
live() {
    titled 'assisted x2' || fail "the title does not say the pace: \"$(title)\""
    xdotool key space
    wait_for "status line" 10 life life_waiting
    xdotool key Right
    sleep 3
    xdotool key Escape
    ends_within 3 || xdotool key space Escape
}
slowed() {
    titled 'replay of slow.demo, assisted x2' || fail "the title does not say the pace: \"$(title)\""
}

start_xvfb
timed "live at x2" live --assisted 2 --record "$WORK/slow.demo" --no-record-scores --scale 1
live=$TOOK
timed "replay at x1" true --playdemo "$WORK/slow.demo" --scale 1
x1=$TOOK
timed "replay at x2" slowed --playdemo "$WORK/slow.demo" --assisted 2 --scale 1
x2=$TOOK

# Twice, give or take what the screenshots that see the title take.
twice() { [ $(($1 * 10)) -ge $(($2 * 16)) ] && [ $(($1 * 10)) -le $(($2 * 26)) ]; }
twice "$live" "$x1" || fail "live at x2 $live ms, its replay at x1 $x1 ms"
twice "$x2" "$x1" || fail "replay at x2 $x2 ms, at x1 $x1 ms"

final=$(tail -n 1 "$WORK/slow.demo" | cut -d' ' -f4)
"$TARVUNE" --timedemo "$WORK/slow.demo" >"$WORK/figures" 2>&1 || fail "--timedemo: $(cat "$WORK/figures")"
grep -qx "frame $final" "$WORK/figures" || fail "--timedemo: another final screen than $final: $(cat "$WORK/figures")"
"$TARVUNE" --verify "$WORK/slow.demo" >"$WORK/verify.out" 2>&1 || fail "the demo does not prove its game: $(cat "$WORK/verify.out")"
echo "final screen $final in every replay"
echo PASS
