#!/usr/bin/env bash
# Address space limited from just enough to load the program to plenty: the
# game ends with status 1 and a message every time (no display here), never
# killed by a signal or aborted. Below the limit at which `tarvune --version`
# runs, the dynamic loader cannot map the libraries (or what it maps after
# them) and fails in its own code (status 127, or a crash inside ld.so)
# before any of the game's runs: the sweep starts there.
#   low_memory_test.sh TARVUNE
set -uo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

version_runs() {  # version_runs KB
    (
        ulimit -v "$1"
        exec "$TARVUNE" --version
    ) >/dev/null 2>&1
}
floor=16384
until version_runs "$floor" 2>/dev/null; do
    floor=$((floor + 128))
    [ "$floor" -le 49152 ] || { echo "FAIL: not even --version runs in 48 MB" >&2; exit 1; }
done

tried=0
for ((kb = floor; kb <= 49152; kb += 128)); do
    (
        ulimit -v "$kb"
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 10 "$TARVUNE"
    ) </dev/null >"$WORK/out" 2>"$WORK/err"
    status=$?
    case $status in
    1) [ -s "$WORK/out" ] || [ -s "$WORK/err" ] || { echo "FAIL: $kb KB: status 1 with no message" >&2; exit 1; } ;;
    127) grep -q "error while loading shared libraries\|^out of memory$" "$WORK/err" || {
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
echo "PASS: $tried limits from $floor KB"
