#!/usr/bin/env bash
# A display that accepts the game's connection and never answers (a hung X
# server, a stalled forwarding): told to quit during that start, the game
# ends within the watch's 5 s, with status 1 and a line saying why, and its
# recording leaves nothing behind.
#   silent_display_test.sh TARVUNE WAY    (WAY: terminate, interrupt or hang_up)
set -euo pipefail
TARVUNE=$1
WAY=$2
WORK=$(mktemp -d)
LISTENER=
trap 'set +e; [ -z "$LISTENER" ] || kill "$LISTENER"; [ -z "${GAME_PID:-}" ] || kill -KILL "$GAME_PID"; rm -rf "$WORK"' EXIT
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

# A listener on the first free X display port that takes connections and says nothing.
python3 -u -c '
import socket
s = socket.socket()
for n in range(60, 200):
    try:
        s.bind(("127.0.0.1", 6000 + n))
        break
    except OSError:
        pass
s.listen(8)
print(n)
held = []
while True:
    held.append(s.accept()[0])
' >"$WORK/display" &
LISTENER=$!
for ((i = 0; i < 50; i++)); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || { echo "FAIL: the listener did not start" >&2; exit 1; }

DISPLAY=127.0.0.1:$(cat "$WORK/display") SDL_AUDIODRIVER=dummy env --default-signal=INT \
    "$TARVUNE" --record "$WORK/game.demo" </dev/null >"$WORK/stdout" 2>"$WORK/stderr" &
GAME_PID=$!
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || { echo "FAIL: the game did not wait for the display: $(cat "$WORK/stderr")" >&2; exit 1; }
case $WAY in
terminate) kill -s TERM "$GAME_PID" ;;
interrupt) kill -s INT "$GAME_PID" ;;
hang_up) kill -s HUP "$GAME_PID" ;;
esac
for ((i = 0; i < 80; i++)); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$GAME_PID" 2>/dev/null; then echo "FAIL: $WAY: still running 8 s later" >&2; exit 1; fi
status=0
wait "$GAME_PID" || status=$?
GAME_PID=
[ "$status" -eq 1 ] || { echo "FAIL: $WAY: status $status" >&2; exit 1; }
grep -q "the display does not answer" "$WORK/stderr" || { echo "FAIL: $WAY: $(cat "$WORK/stderr")" >&2; exit 1; }
[ ! -e "$WORK/game.demo" ] && [ -z "$(find "$WORK" -name '.tarvune-*')" ] || { echo "FAIL: $WAY: left $(ls -A "$WORK")" >&2; exit 1; }
echo "PASS: $WAY"
