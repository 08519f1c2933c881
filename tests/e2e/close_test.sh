#!/usr/bin/env bash
# Closing the window (as a window manager does: WM_DELETE_WINDOW), SIGTERM and
# SIGINT end the game as ESC does, with status 0, whatever it is doing: the
# title animation, a key wait, the tight first-key poll, a tick's delay.
#   close_test.sh TARVUNE WM_DELETE
set -euo pipefail
TARVUNE=$1
WM_DELETE=$2
WORK=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

close_window() { "$WM_DELETE" "$WINDOW"; }
terminate() { kill -s TERM "$GAME_PID"; }
interrupt() { kill -s INT "$GAME_PID"; }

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

start_xvfb
for case in "at_title_animation close_window" "at_title_key_wait terminate" "at_first_key_wait close_window" \
    "while_playing interrupt" "while_playing close_window"; do
    read -r moment action <<<"$case"
    start_game
    "$moment"
    "$action"
    expect_exit 0 "$action $moment"
    echo "ok: $action $moment"
done
echo PASS
