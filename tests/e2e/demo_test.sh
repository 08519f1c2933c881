#!/usr/bin/env bash
# Demos with the real binary: a game recorded in a real window replays flat
# out with every checkpoint equal and in the window at its pace; ESC stops a
# replay; a bad file, an existing target and an altered demo are refused
# with their statuses.
#   demo_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert gzip

start_xvfb
start_game --record "$WORK/live.demo"
wait_for "frame under the title" 30 title title_done
xdotool key space
wait_for "status line" 10 life life_waiting
xdotool key Right plus F1
sleep 1
xdotool key minus Up
sleep 1
escape_ends_game 5 "ESC while recording"
[ -s "$WORK/live.demo" ] || fail "no demo written"
[ "$(find "$WORK" -name '.tarvune-*' | wc -l)" -eq 0 ] || fail "the temporary file was left behind"

# run args...: the binary in the foreground; status in $status.
run() {
    status=0
    "$TARVUNE" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
}

run --timedemo "$WORK/live.demo"
[ "$status" -eq 0 ] || fail "--timedemo: status $status: $(cat "$WORK/err")"
grep -q '^ticks [1-9][0-9]*$' "$WORK/out" || fail "--timedemo printed no ticks: $(cat "$WORK/out")"
grep -q '^frame [0-9a-f]\{16\}$' "$WORK/out" || fail "--timedemo printed no frame hash"
grep -q "^frame $(tail -n 1 "$WORK/live.demo" | cut -d' ' -f4)$" "$WORK/out" || fail "the final frame is not the recorded one"
grep -q '^ticks/s [0-9]*$' "$WORK/out" || fail "--timedemo printed no speed"

# In the window at the recorded pace: it ends by itself, as the game did.
start_game --playdemo "$WORK/live.demo"
wait_for "frame under the title" 30 replay title_done
ends_within 30 || fail "--playdemo did not end with its recording"
expect_exit 0 "--playdemo to the end"
# ESC stops a replay.
start_game --playdemo "$WORK/live.demo"
wait_for "frame under the title" 30 stopped title_done
xdotool key Escape
expect_exit 0 "ESC during --playdemo"

# SIGTERM while recording: the game ends as on a closed window, and the demo
# is saved and replays to its end.
start_game --record "$WORK/term.demo"
wait_for "frame under the title" 30 term title_done
xdotool key space
wait_for "status line" 10 term_life life_waiting
xdotool key Left
sleep 0.5
kill -TERM "$GAME_PID"
expect_exit 0 "SIGTERM while recording"
grep -q '^q ' "$WORK/term.demo" || fail "the demo of a terminated game holds no quit"
run --timedemo "$WORK/term.demo"
[ "$status" -eq 0 ] || fail "--timedemo of a terminated game: status $status: $(cat "$WORK/err")"

# An existing file is kept without --force.
cp "$WORK/live.demo" "$WORK/kept.demo"
run --record "$WORK/kept.demo"
[ "$status" -eq 2 ] || fail "--record over an existing file: status $status"
grep -q "already exists (--force overwrites it)" "$WORK/err" || fail "no message for an existing file: $(cat "$WORK/err")"
cmp -s "$WORK/live.demo" "$WORK/kept.demo" || fail "the existing file was changed"

# A bad file: one message, status 2, and no window.
printf 'tarvune-demo 9\n' >"$WORK/future.demo"
run --playdemo "$WORK/future.demo"
[ "$status" -eq 2 ] || fail "a future format version: status $status"
[ "$(cat "$WORK/err")" = "tarvune: $WORK/future.demo: line 1: format version 9 is unknown: this program reads versions 1 to 2" ] ||
    fail "the message for a future version: $(cat "$WORK/err")"

# No display: the game's own failure, no demo written and none judged.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TARVUNE" --record "$WORK/none.demo" </dev/null >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "--record with no display: status $status"
[ ! -e "$WORK/none.demo" ] || fail "a game that never started left a demo"
[ "$(find "$WORK" -name '.tarvune-*' | wc -l)" -eq 0 ] || fail "a game that never started left a temporary file"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TARVUNE" --playdemo "$WORK/live.demo" </dev/null >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] || fail "--playdemo with no display: status $status: $(cat "$WORK/err")"

# One key moved by one device call, checksum made right: out of step, status 3.
# A corpus demo, not the live one: where one call later still meets a key poll
# of the same tick, a live recording could move its key without effect.
awk '!moved && $1 == "k" && NF == 5 && $4 == "0" && $5 == "72" { $2 += 1; moved = 1 } { print }' \
    "$(dirname "$0")/../demos/speed_keys.demo" | head -n -1 >"$WORK/moved.body"
end=$(tail -n 1 "$(dirname "$0")/../demos/speed_keys.demo")
# gzip's trailer holds the CRC-32 of what it packed, least significant byte first.
read -r b0 b1 b2 b3 < <(gzip -c "$WORK/moved.body" | tail -c 8 | head -c 4 | od -An -tu1)
{ cat "$WORK/moved.body"; printf '%s %02x%02x%02x%02x\n' "${end% *}" "$b3" "$b2" "$b1" "$b0"; } >"$WORK/moved.demo"
run --timedemo "$WORK/moved.demo"
[ "$status" -eq 3 ] || fail "a key moved by one call: status $status: $(cat "$WORK/err")"
grep -q "out of step at tick [0-9]*, device call [0-9]*: " "$WORK/err" || fail "no out-of-step message: $(cat "$WORK/err")"
echo PASS
