#!/usr/bin/env bash
# Without a display the game prints its two messages and ends with status 1
# at once when standard input is not a terminal; the program ends the last
# line, so that the shell's prompt starts on a line of its own.
#   no_display_test.sh TARVUNE
set -uo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TARVUNE" </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))

fail() {
    echo "FAIL: $*" >&2
    echo "stdout: $(cat "$WORK/out")" >&2
    exit 1
}
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$elapsed_ms" -lt 1000 ] || fail "took $elapsed_ms ms"
first=$'\nError en la función gráfica : '
out=$(cat "$WORK/out"; echo x)
out=${out%x}
[ "${out:0:${#first}}" = "$first" ] || fail "no error line"
rest=${out:${#first}}
message=${rest%%$'\n'*}
[ -n "$message" ] || fail "no message from the device"
[ "${rest#*$'\n'}" = "pulse una tecla para terminar"$'\n' ] || fail "no key prompt, ending its line, after the message"
echo "PASS ($elapsed_ms ms): $message"
