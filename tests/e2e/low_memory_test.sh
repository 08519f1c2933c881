#!/usr/bin/env bash
# Address space limited from too little to load the program to plenty: the
# game ends with status 1 and a message every time (no display here), never
# killed by a signal or aborted. Below some limit the dynamic loader cannot
# map the libraries (status 127, before any of the game's code runs).
#   low_memory_test.sh TARVUNE
set -uo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

tried=0
for ((kb = 16384; kb <= 49152; kb += 128)); do
    (
        ulimit -v "$kb"
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 10 "$TARVUNE"
    ) </dev/null >"$WORK/out" 2>"$WORK/err"
    status=$?
    case $status in
    1) [ -s "$WORK/out" ] || [ -s "$WORK/err" ] || { echo "FAIL: $kb KB: status 1 with no message" >&2; exit 1; } ;;
    127) grep -q "error while loading shared libraries" "$WORK/err" || {
        echo "FAIL: $kb KB: status 127: $(cat "$WORK/err")" >&2
        exit 1
    } ;;
    *)
        echo "FAIL: $kb KB: exit status $status; stdout: $(cat "$WORK/out"); stderr: $(cat "$WORK/err")" >&2
        exit 1
        ;;
    esac
    tried=$((tried + 1))
done
echo "PASS: $tried limits"
