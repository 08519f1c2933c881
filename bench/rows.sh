# shellcheck shell=bash
# The rows of the benchmark measured on the real game under a private Xvfb:
# CPU of the game and of the X server, presents and their pacing, play kept
# going, and the results they are recorded in. Sourced from the source tree
# by bench/run.sh and bench/play_ab.sh, with $BUILD the benchmark build and
# $TARVUNE the game.
STATS=$BUILD/bench/tarvune_bench_stats
# Seconds of CPU a row measures: the title's whole animation, and a scheduler
# tick is half a hundredth of a point.
SECONDS_A_ROW=${TARVUNE_BENCH_SECONDS:-20}
WORK=$(mktemp -d)
# The game's kept settings: the benchmark's own, never the user's.
export XDG_CONFIG_HOME=$WORK/config
. tests/e2e/xvfb.sh
trap cleanup EXIT
RESULTS=$WORK/results
: >"$RESULTS"
record() { echo "$1 $2" >>"$RESULTS"; }
log() { echo "bench: $*" >&2; }

# A fresh X server of this size, the last one stopped; with a window manager
# when asked.
screen() {  # screen WIDTHxHEIGHT [wm]
    [ -z "${XVFB_PID:-}" ] || { kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; }
    rm -f "$WORK/display"
    start_xvfb "$1"
    if [ "${2:-}" = wm ]; then start_openbox; fi
}

# A process's CPU in nanoseconds: its threads' run time as the scheduler
# counts it; and the threads' ids, since a thread that ended takes its count
# with it. Then the kernel's accounting ticks, which keep ended threads but
# step by 10 ms.
run_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
thread_ids() { ls /proc/"$1"/task | tr '\n' ' '; }
ticks_ns() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f", ($14 + $15) * 1e9 / hz }' /proc/"$1"/stat; }
now_ns() { date +%s%N; }

# CPU of a process over `seconds`, as per cent of a core.
cpu_of() {  # cpu_of pid seconds (run in the background, for both at once)
    local ids ns ticks
    ids=$(thread_ids "$1")
    ns=$(run_ns "$1")
    ticks=$(ticks_ns "$1")
    sleep "$2"
    if [ "$ids" = "$(thread_ids "$1")" ]; then
        "$STATS" percent $(($(run_ns "$1") - ns)) "$2"
    else
        "$STATS" percent $(($(ticks_ns "$1") - ticks)) "$2"
    fi
}

# CPU of the game and of the X server over `seconds`, as per cent of a core.
cpu() {  # cpu key seconds
    cpu_of "$GAME_PID" "$2" >"$WORK/cpu.game" &
    cpu_of "$XVFB_PID" "$2" >"$WORK/cpu.x"
    wait $!
    record "$1.game" "$(cat "$WORK/cpu.game")"
    record "$1.x" "$(cat "$WORK/cpu.x")"
}

peak_mb() { awk '/VmHWM/ {print $2 / 1024}' "/proc/$GAME_PID/status"; }

# The game with its presents logged.
game() {  # game [option...]
    export TARVUNE_PRESENT_LOG=$WORK/presents
    rm -f "$TARVUNE_PRESENT_LOG"
    LD_PRELOAD=$BUILD/bench/libtarvune_present_log.so start_game "$@"
    unset TARVUNE_PRESENT_LOG
}

# The median time between presents from `a` to `b` (nanoseconds).
present_interval() {  # present_interval a b
    "$STATS" interval "$1" "$2" "$WORK/presents"
}

# delay's error as the timing program printed it: its p99 as delay.MS and
# its p50 as delay.p50.MS, each key with `suffix` after it.
record_delays() {  # record_delays file [suffix]
    awk -v suffix="${2:-}" '/^delay\(/ {
        sub(/delay\(/, ""); sub(/\)/, "")
        for (i = 1; i <= NF; i++) {
            if ($i == "p50") print "delay.p50." $1 suffix, $(i + 1)
            if ($i == "p99") print "delay." $1 suffix, $(i + 1)
        }
    }' "$1" >>"$RESULTS"
}

stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
}

# A life's first key, then play kept going for a row, with the time between
# presents.
play_row() {  # play_row where
    xdotool key Right
    sleep 0.3
    local a b keeper
    a=$(now_ns)
    keep_playing &
    keeper=$!
    "$BUILD/bench/tarvune_pacing" "$WINDOW" "$SECONDS_A_ROW" >"$WORK/pacing" &
    cpu "play.$1" "$SECONDS_A_ROW"
    kill "$keeper"
    b=$(now_ns)
    record "present_interval.$1" "$(present_interval "$a" "$b")"
    wait $! && record_pacing "$1"
}

# The pacing just measured: how far the frames' intervals on the X server
# were from a tick, at the 50th, 90th and 99th percentiles.
record_pacing() {  # record_pacing where
    local p50 p90 p99
    read -r _ p50 p90 p99 _ <"$WORK/pacing"
    record "pacing.p50.$1" "$p50"
    record "pacing.p90.$1" "$p90"
    record "pacing.p99.$1" "$p99"
}

# Play alone, past the title and a life's key wait.
play_session() {  # play_session where [option...]
    local where=$1
    shift
    game "$@"
    sleep 7.8
    xdotool key space
    sleep 1.5
    play_row "$where"
    stop_game
}

# Keeps a game going: a life ended by a ball, or the game, begins again
# (Space, Y), and the figure turns now and then.
keep_playing() {
    while :; do
        sleep 2
        xdotool key space y Left
        sleep 2
        xdotool key space y Right
    done
}
