#!/usr/bin/env bash
# The game through a real PulseAudio server (a private one, on a null sink):
# it plays, clicks at bounces, and ends with status 0 on SIGTERM, with
# nothing reported by the sanitizers (the audio libraries' own leaks are
# theirs, suppressed like those of libdbus).
#   audio_server_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap 'stop_pulse; cleanup' EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert pulseaudio pactl

stop_pulse() { [ -z "${PULSE_PID:-}" ] || kill "$PULSE_PID" 2>/dev/null || true; }

mkdir -p "$WORK/pulse"
cat >"$WORK/pulse/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$WORK/pulse/native
load-module module-null-sink sink_name=quiet
set-default-sink quiet
PA
HOME=$WORK/pulse XDG_RUNTIME_DIR=$WORK/pulse pulseaudio -n -F "$WORK/pulse/default.pa" --daemonize=no \
    --exit-idle-time=-1 --use-pid-file=no --log-target=stderr 2>"$WORK/pulse.log" &
PULSE_PID=$!
export PULSE_SERVER=unix:$WORK/pulse/native
for ((i = 0; i < 50; i++)); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$WORK/pulse.log")"

start_xvfb
SDL_AUDIODRIVER=pulseaudio "$TARVUNE" >"$WORK/stdout" 2>"$WORK/stderr" </dev/null &
GAME_PID=$!
find_window
wait_for "frame under the title" 30 title title_done
xdotool key space
wait_for "status line" 10 life life_waiting
xdotool key Right
# The game has a stream while a tone sounds and a while after: the first
# bounce's click brings it. A life that a ball ends before any bounce has
# made a sound is followed by the next (Space), which a life ignores.
for ((i = 0; i < 200; i++)); do
    pactl list short sink-inputs | grep -q . && break
    [ $((i % 10)) -ne 9 ] || xdotool key space
    sleep 0.1
done
pactl list short sink-inputs | grep -q . || fail "the game has no stream on the server"
sleep 1
kill -TERM "$GAME_PID"
expect_exit 0 "SIGTERM while playing through PulseAudio"
echo PASS
