#!/usr/bin/env bash
# Address space limited with a display there: the window opens and the game
# plays (SIGTERM then ends it with status 0), or it ends with status 1 and a
# message; never a crash. Coarse here; the long form sweeps every step:
#   low_memory_window_test.sh TARVUNE [FROM_KB TO_KB STEP_KB]
set -uo pipefail
TARVUNE=$1
FROM=${2:-20480}
TO=${3:-40960}
STEP=${4:-512}
WORK=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb

# One limit: the game's status once it has had 1.5 s to start and been told to stop.
limited() {  # limited KB: prints the status
    # Where the dynamic loader itself dies setting up (glibc's rtld crashes
    # in init_tls when its mapping fails), --version does too: no game ran.
    local probe=0
    (ulimit -v "$1" && exec "$TARVUNE" --version) >/dev/null 2>&1 </dev/null || probe=$?
    if [ "$probe" -gt 128 ]; then
        echo unloadable
        return
    fi
    (
        ulimit -v "$1"
        exec env SDL_AUDIODRIVER=dummy "$TARVUNE" </dev/null >"$WORK/out.$1" 2>"$WORK/err.$1"
    ) &
    local pid=$!
    for ((i = 0; i < 15; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    local status=0
    wait "$pid" || status=$?
    echo "$status"
}

start_xvfb
played=0 refused=0
# Four limits at a time: each waits on its own clock, not the machine's.
for ((kb = FROM; kb <= TO; kb += STEP * 4)); do
    pids=()
    for ((n = 0; n < 4 && kb + n * STEP <= TO; n++)); do
        limit=$((kb + n * STEP))
        limited "$limit" >"$WORK/status.$limit" &
        pids+=($!)
    done
    wait "${pids[@]}"
    for ((n = 0; n < 4 && kb + n * STEP <= TO; n++)); do
        limit=$((kb + n * STEP))
        s=$(cat "$WORK/status.$limit")
        case $s in
        0) played=$((played + 1)) ;;
        unloadable) ;;
        1) { [ -s "$WORK/out.$limit" ] || [ -s "$WORK/err.$limit" ]; } || fail "$limit KB: status 1 with no message"
           refused=$((refused + 1)) ;;
        # The dynamic loader's own refusal, before the game runs: its libraries
        # unmapped, or no room left for what it maps after them.
        127) grep -q "error while loading shared libraries\|^out of memory$" "$WORK/err.$limit" ||
            fail "$limit KB: status 127: $(cat "$WORK/err.$limit")" ;;
        *) fail "$limit KB: status $s; stdout: $(cat "$WORK/out.$limit"); stderr: $(cat "$WORK/err.$limit")" ;;
        esac
    done
done
[ "$played" -gt 0 ] || fail "no limit let the game play"
echo "PASS: $played limits played, $refused refused with a message"
