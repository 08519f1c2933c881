#!/usr/bin/env bash
# Without a display the game prints its two messages and ends with status 1
# at once when standard input is not a terminal, and nothing else reaches
# the terminal; the program ends the last line, so that the shell's prompt
# starts on a line of its own. Standard output closed, full or a pipe nobody
# reads changes none of that: the text is lost, the status stays 1.
#   no_display_test.sh TARVUNE
set -uo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "stdout: $(cat "$WORK/out" 2>/dev/null)" >&2
    echo "stderr: $(cat "$WORK/err")" >&2
    exit 1
}

# A pipe whose only reader has gone, on descriptor 5.
broken_pipe() {
    mkfifo "$WORK/pipe"
    exec 4<>"$WORK/pipe" 5>"$WORK/pipe"
    exec 4<&-
}

game() { env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$TARVUNE"; }

for case in file closed full broken_pipe closed_stdin_and_stderr; do
    rm -f "$WORK/out" "$WORK/err" "$WORK/pipe"
    start=$(date +%s%N)
    case $case in
    file) game </dev/null >"$WORK/out" 2>"$WORK/err" ;;
    closed) game </dev/null >&- 2>"$WORK/err" ;;
    full) game </dev/null >/dev/full 2>"$WORK/err" ;;
    broken_pipe)
        broken_pipe
        game </dev/null >&5 2>"$WORK/err"
        ;;
    closed_stdin_and_stderr) game <&- >"$WORK/out" 2>&- ;;
    esac
    status=$?
    exec 5>&-
    touch "$WORK/err"
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    [ "$status" -eq 1 ] || fail "$case: exit status $status, expected 1"
    [ "$elapsed_ms" -lt 1000 ] || fail "$case: took $elapsed_ms ms"
    [ ! -s "$WORK/err" ] || fail "$case: something besides the game's message"
    echo "ok: $case ($elapsed_ms ms)"
done

first=$'\nError en la función gráfica : '
game </dev/null >"$WORK/out" 2>"$WORK/err"
out=$(cat "$WORK/out"; echo x)
out=${out%x}
[ "${out:0:${#first}}" = "$first" ] || fail "no error line"
rest=${out:${#first}}
message=${rest%%$'\n'*}
[ -n "$message" ] || fail "no message from the device"
[ "${rest#*$'\n'}" = "pulse una tecla para terminar"$'\n' ] || fail "no key prompt, ending its line, after the message"
echo "PASS: $message"
