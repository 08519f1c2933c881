#!/usr/bin/env bash
# A recording survives how its game ends. One case a run:
#   killed          SIGKILL in the middle of a life
#   core_dumped     SIGQUIT, which ends the game with a core dump
#   window_killed   the X client killed (xdotool windowkill): status 1
#   display_gone    the X server killed: status 1
#     each leaves the demo in place, cut short, replaying to its last record
#   no_hard_links   link() failing as on FAT or SMB: the demo is saved whole
#   bad_targets     a folder, a FIFO and a device as FILE: refused with
#                   status 2 before any window opens
#   recording_test.sh TARVUNE CASE NO_LINK_LIBRARY
set -euo pipefail
TARVUNE=$1
CASE=$2
NO_LINK=${3:-}
WORK=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

DEMO="$WORK/game.demo"

into_a_life() {
    wait_for "frame under the title" 30 title title_done
    xdotool key space
    wait_for "status line" 10 life life_waiting
    xdotool key Right
    sleep 1
}

# The game has ended as it did: the demo is in place, cut short, and replays to its cut.
cut_short_replays() {
    [ -s "$DEMO" ] || fail "$CASE: no demo"
    ! tail -n 1 "$DEMO" | grep -q '^end ' || fail "$CASE: the demo has an end"
    local status=0
    "$TARVUNE" --timedemo "$DEMO" >"$WORK/replay" 2>"$WORK/replay.err" </dev/null || status=$?
    [ "$status" -eq 0 ] || fail "$CASE: --timedemo status $status: $(cat "$WORK/replay.err")"
    grep -q "cut short; replayed up to its last record" "$WORK/replay.err" || fail "$CASE: $(cat "$WORK/replay.err")"
    grep -q '^ticks [1-9]' "$WORK/replay" || fail "$CASE: no tick replayed: $(cat "$WORK/replay")"
    no_temporary_file
}

no_temporary_file() {
    [ -z "$(find "$WORK" -name '.tarvune-*')" ] || fail "$CASE: a temporary file was left: $(find "$WORK" -name '.tarvune-*')"
}

killed() {
    kill -KILL "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
}

core_dumped() {
    kill -QUIT "$GAME_PID"
    ends_within 10 || fail "still running 10 s after SIGQUIT"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
}

window_killed() {
    xdotool windowkill "$WINDOW"
    expect_exit 1 "the X client killed"
    grep -q "game.demo: the recording is cut short where the game stopped" "$WORK/stderr" ||
        fail "no word of the demo: $(cat "$WORK/stderr")"
}

display_gone() {
    kill -KILL "$XVFB_PID"
    XVFB_PID=
    expect_exit 1 "the X server killed"
    grep -q "game.demo: the recording is cut short where the game stopped" "$WORK/stderr" ||
        fail "no word of the demo: $(cat "$WORK/stderr")"
}

no_hard_links() {
    [ -f "$NO_LINK" ] || { echo "SKIP: no preload library"; exit 77; }
    LD_PRELOAD=$NO_LINK start_game --record "$DEMO"
    into_a_life
    xdotool key Escape
    if ! ends_within 5; then xdotool key space Escape; fi
    expect_exit 0 "ESC while recording without hard links"
    tail -n 1 "$DEMO" | grep -q '^end ' || fail "the demo is not whole"
    "$TARVUNE" --timedemo "$DEMO" >"$WORK/replay" 2>&1 </dev/null || fail "the demo does not replay: $(cat "$WORK/replay")"
    no_temporary_file
}

bad_targets() {
    mkfifo "$WORK/fifo"
    for target in "$WORK" "$WORK/" "$WORK/new/" "$WORK/fifo" /dev/null; do
        local status=0
        timeout 5 "$TARVUNE" --record "$target" --force </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
        [ "$status" -eq 2 ] || fail "--record $target --force: status $status"
        [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "--record $target --force: $(cat "$WORK/err")"
    done
    [ -p "$WORK/fifo" ] || fail "the FIFO was replaced"
}

ulimit -c 0
start_xvfb
case $CASE in
killed | core_dumped | window_killed | display_gone)
    # SIGINT and SIGQUIT as from a terminal: a background job would ignore them.
    SDL_AUDIODRIVER=dummy env --default-signal=INT,QUIT "$TARVUNE" --record "$DEMO" >"$WORK/stdout" 2>"$WORK/stderr" </dev/null &
    GAME_PID=$!
    find_window
    into_a_life
    "$CASE"
    cut_short_replays
    ;;
*) "$CASE" ;;
esac
echo "PASS: $CASE"
