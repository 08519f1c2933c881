#!/usr/bin/env bash
# The command line of the real binary: help and version end at once with
# status 0; a wrong option says which on one line, then the usage hint, and
# ends with status 2 before anything opens.
#   command_line_test.sh TARVUNE VERSION
set -uo pipefail
TARVUNE=$1
VERSION=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run args...: the game with no display, its status in $status.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TARVUNE" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
    status=$?
}

run --help
[ "$status" -eq 0 ] || fail "--help: status $status"
[ "$(head -n 1 "$WORK/out")" = "Usage: tarvune [OPTION]..." ] || fail "--help: no usage line"
[ ! -s "$WORK/err" ] || fail "--help wrote to stderr: $(cat "$WORK/err")"

run --version
[ "$status" -eq 0 ] || fail "--version: status $status"
[ "$(cat "$WORK/out")" = "tarvune $VERSION" ] ||
    fail "--version printed '$(cat "$WORK/out")'"

for bad in "--bogus|unknown option '--bogus'" "-q|unknown option '-q'" "--scale|option '--scale' needs a value" \
    "--scale abc|bad value 'abc' for --scale: expected a whole number from 1 to 1000"; do
    args=${bad%%|*}
    # shellcheck disable=SC2086
    run $args
    [ "$status" -eq 2 ] || fail "$args: status $status, expected 2"
    [ ! -s "$WORK/out" ] || fail "$args: something ran: $(cat "$WORK/out")"
    [ "$(cat "$WORK/err")" = "tarvune: ${bad#*|}"$'\n'"Try 'tarvune --help' for more information." ] ||
        fail "$args: stderr was: $(cat "$WORK/err")"
done
echo PASS
