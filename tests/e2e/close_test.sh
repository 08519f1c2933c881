#!/usr/bin/env bash
# Closing the window (as a window manager does: WM_DELETE_WINDOW), SIGTERM,
# SIGINT and SIGHUP end the game as ESC does, with status 0, whatever it is
# doing: the title animation, a key wait, the tight first-key poll, a tick's
# delay, the warning tone at the speed bound. Nothing it started is left.
# One way of quitting at one moment a run, so that they all run side by side.
# With `record`, the game is recorded: the demo is whole and replays.
#   close_test.sh TARVUNE WM_DELETE MOMENT WAY [record]
#   (WAY: close_window, terminate, interrupt, hang_up or
#   terminate_between_sleeps)
set -euo pipefail
TARVUNE=$1
WM_DELETE=$2
MOMENT=$3
WAY=$4
RECORD=${5:-}
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

close_window() { "$WM_DELETE" "$WINDOW"; }
terminate() { kill -s TERM "$GAME_PID"; }
interrupt() { kill -s INT "$GAME_PID"; }
hang_up() { kill -s HUP "$GAME_PID"; }
# SIGTERM that comes between two sleeps of a wait, which SDL only marks for
# its next pump: under strace each setting of the wait's timer takes 1.5 s,
# and the signal lands in one. strace lets go before the game ends (a
# sanitizer's leak check at exit traces the process itself).
terminate_between_sleeps() {
    e2e_need strace
    strace -qq -o /dev/null -p "$GAME_PID" -e trace=timerfd_settime \
        -e inject=timerfd_settime:delay_exit=1500000 2>"$WORK/strace.err" &
    local tracer=$! i
    for ((i = 0; i < 50; i++)); do
        grep -q '^TracerPid:[[:space:]]*[1-9]' "/proc/$GAME_PID/status" && break
        kill -0 "$tracer" 2>/dev/null || { echo "SKIP: strace cannot trace: $(cat "$WORK/strace.err")"; exit 77; }
        sleep 0.1
    done
    sleep 1.2 # the sleep under way when strace came has ended: the game is in a timer setting
    kill -s TERM "$GAME_PID"
    sleep 0.2
    kill "$tracer"
    wait "$tracer" || true
}

at_title_animation() { :; }
at_title_key_wait() { wait_for "frame under the title" 30 title title_done; }
at_first_key_wait() {
    at_title_key_wait
    xdotool key space
    wait_for "status line" 10 life life_waiting
}
while_playing() {  # the ticks run: mostly inside delay
    at_first_key_wait
    xdotool key Right
    sleep 0.3
}
# '+' takes the tick delay from 60 down to 0, one a tick; each '+' after
# that sounds the 500 ms tone. Bursts stay under the 15-key queue, each
# given the time its ticks take.
during_bound_tone() {
    while_playing
    for pause in 0.8 0.6 0.4 0.2 0.3; do
        xdotool key plus plus plus plus plus plus plus plus plus plus plus plus plus plus
        sleep "$pause"
    done
}

start_xvfb
if [ -n "$RECORD" ]; then start_game --record "$WORK/game.demo"; else start_game; fi
"$MOMENT"
children=$(pgrep -P "$GAME_PID" || true)
"$WAY"
expect_exit 0 "$WAY $MOMENT"
for child in $children; do
    ! kill -0 "$child" 2>/dev/null || fail "$WAY $MOMENT: process $child left behind"
done
if [ -n "$RECORD" ]; then
    tail -n 1 "$WORK/game.demo" | grep -q '^end ' || fail "$WAY $MOMENT: the demo has no end"
    "$TARVUNE" --timedemo "$WORK/game.demo" >"$WORK/replay" 2>&1 || fail "$WAY $MOMENT: the demo does not replay: $(cat "$WORK/replay")"
    [ -z "$(find "$WORK" -name '.tarvune-*')" ] || fail "$WAY $MOMENT: a temporary file was left"
fi
echo PASS
