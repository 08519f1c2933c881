#!/usr/bin/env bash
# The real game where its surroundings go wrong, one case a run:
#   fifo_fonts        FIFOs named like the fonts in the current directory:
#                     passed over, the system's fonts taken, no hang
#   fifo_settings     FIFOs as settings.conf and user-dirs.dirs: --version
#                     and the game start at once, the FIFO is said, F12
#                     saves in ~/Pictures, Ctrl+M says the setting is not
#                     kept, SIGTERM ends it, the FIFOs stay
#   closed_stdout     started with descriptors 0-2 closed: they are /dev/null
#                     in the game, so no connection takes their place
#   no_audio          no audio device at all: silence, no message, status 0
#   x_server_gone     the X server dies under the game: status 1, at once
#   faults_test.sh TARVUNE CASE
set -euo pipefail
TARVUNE=$1
CASE=$2
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

to_first_life() {
    wait_for "frame under the title" 30 title title_done
    xdotool key space
    wait_for "status line" 10 life life_waiting
}

# Wherever the game is (a ball may have ended the life meanwhile).
quit() {
    kill -TERM "$GAME_PID"
    expect_exit 0 "SIGTERM in $CASE"
}

fifo_fonts() {
    mkdir "$WORK/here"
    for font in gothiceng.jhf Uni2-VGA8.psf.gz Lat15-VGA8.psf.gz; do mkfifo "$WORK/here/$font"; done
    (cd "$WORK/here" && exec env SDL_AUDIODRIVER=dummy "$TARVUNE" >"$WORK/stdout" 2>"$WORK/stderr" </dev/null) &
    GAME_PID=$!
    find_window
    to_first_life
    # The title in the gothic font is far wider than in the 8x8 one.
    has "$WHITE" title 150 120 20 60 || fail "the title is not in the gothic font"
    quit
}

fifo_settings() {
    mkdir -p "$XDG_CONFIG_HOME/tarvune" "$WORK/home"
    mkfifo "$XDG_CONFIG_HOME/tarvune/settings.conf" "$XDG_CONFIG_HOME/user-dirs.dirs"
    export HOME=$WORK/home
    timeout 5 "$TARVUNE" --version >"$WORK/stdout" || fail "--version did not end at once: status $?"
    start_game
    to_first_life
    xdotool key F12
    waits_for_title "F12's message" "saved ~/Pictures/tarvune-"
    ls "$HOME/Pictures"/tarvune-*.png >/dev/null || fail "no screenshot in ~/Pictures"
    xdotool key ctrl+m
    waits_for_title "Ctrl+M's message" "sound off"
    quit
    grep -q "the settings cannot be kept: .*settings.conf: not a regular file, so it is left as it is" "$WORK/stderr" ||
        fail "the settings not kept are not said: $(cat "$WORK/stderr")"
    grep -q "settings.conf: not a regular file; the defaults are used" "$WORK/stderr" ||
        fail "the FIFO is not said: $(cat "$WORK/stderr")"
    for f in tarvune/settings.conf user-dirs.dirs; do
        [ -p "$XDG_CONFIG_HOME/$f" ] || fail "$f is no longer the FIFO it was"
    done
}

closed_stdout() {
    SDL_AUDIODRIVER=dummy "$TARVUNE" <&- >&- 2>&- &
    GAME_PID=$!
    find_window
    for fd in 0 1 2; do
        [ "$(readlink "/proc/$GAME_PID/fd/$fd")" = /dev/null ] ||
            fail "descriptor $fd is $(readlink "/proc/$GAME_PID/fd/$fd")"
    done
    to_first_life
    quit
}

no_audio() {
    env -u SDL_AUDIODRIVER PULSE_SERVER=unix:/nonexistent AUDIODEV=nonexistent "$TARVUNE" \
        >"$WORK/stdout" 2>"$WORK/stderr" </dev/null &
    GAME_PID=$!
    find_window
    to_first_life
    xdotool key Right
    sleep 1
    quit
    [ ! -s "$WORK/stderr" ] || fail "messages: $(cat "$WORK/stderr")"
}

x_server_gone() {
    start_game
    to_first_life
    xdotool key Right
    kill -KILL "$XVFB_PID"
    XVFB_PID=
    ends_within 2 || fail "still running 2 s after the X server died"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
}

start_xvfb
"$CASE"
echo "PASS: $CASE"
