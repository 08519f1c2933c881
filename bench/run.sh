#!/usr/bin/env bash
# The benchmark table: drawing and movement on the headless screen, presents
# in a real window, the real game's CPU, start-up, key latency and memory
# under private Xvfb servers (no GPU), and how exactly delay keeps time.
# Every figure is the median of RUNS runs, with their spread.
#   bench/run.sh BUILD-DIR [RUNS]     (./tarvune.sh bench builds and runs it)
set -euo pipefail
BUILD=$(realpath "$1")
RUNS=${2:-5}
cd "$(dirname "$0")/.."
TARVUNE=$BUILD/tarvune
WORK=$(mktemp -d)
# The game's kept settings: the benchmark's own, never the user's.
export XDG_CONFIG_HOME=$WORK/config
. tests/e2e/xvfb.sh
trap cleanup EXIT
e2e_need Xvfb xdotool openbox xprop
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

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ns() { date +%s%N; }

# CPU of the game and of the X server over `seconds`, as per cent of a core.
cpu() {  # cpu key seconds
    local g0 x0 g1 x1
    g0=$(ticks "$GAME_PID")
    x0=$(ticks "$XVFB_PID")
    sleep "$2"
    g1=$(ticks "$GAME_PID")
    x1=$(ticks "$XVFB_PID")
    local hz
    hz=$(getconf CLK_TCK)
    record "$1.game" "$(awk -v t=$((g1 - g0)) -v hz="$hz" -v s="$2" 'BEGIN { print 100 * t / hz / s }')"
    record "$1.x" "$(awk -v t=$((x1 - x0)) -v hz="$hz" -v s="$2" 'BEGIN { print 100 * t / hz / s }')"
}

peak_mb() { awk '/VmHWM/ {print $2 / 1024}' "/proc/$GAME_PID/status"; }

# The game with its presents logged; START is when it was started.
game() {  # game [option...]
    export TARVUNE_PRESENT_LOG=$WORK/presents
    rm -f "$TARVUNE_PRESENT_LOG"
    START=$(now_ns)
    LD_PRELOAD=$BUILD/bench/libtarvune_present_log.so start_game "$@"
    unset TARVUNE_PRESENT_LOG
}

# The median time between presents from `a` to `b` (nanoseconds).
present_interval() {  # present_interval a b
    awk -v a="$1" -v b="$2" '$1 >= a && $1 < b { if (p) print ($1 - p) / 1e6; p = $1 }' "$WORK/presents" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
}

# The title, its key wait, a life's first-key wait and play, in a window of
# `where`; start-up and presents per second with them.
session() {  # session where [option...]
    local where=$1
    shift
    game "$@"
    sleep 0.3
    cpu "title.$where" 3
    sleep 4
    cpu "title_wait.$where" 4
    xdotool key space
    sleep 1.5
    cpu "life_wait.$where" 4
    xdotool key Right
    sleep 0.3
    local a b
    a=$(now_ns)
    cpu "play.$where" 6
    b=$(now_ns)
    record "present_interval.$where" "$(present_interval "$a" "$b")"
    record "memory.$where" "$(peak_mb)"
    xdotool key Pause
    sleep 0.5
    cpu "paused.$where" 4
    stop_game
}

# From starting the game to its first present, with nothing else asking the
# X server anything meanwhile.
startup() {
    export TARVUNE_PRESENT_LOG=$WORK/presents
    rm -f "$TARVUNE_PRESENT_LOG"
    START=$(now_ns)
    LD_PRELOAD=$BUILD/bench/libtarvune_present_log.so SDL_AUDIODRIVER=dummy "$TARVUNE" >/dev/null 2>&1 </dev/null &
    GAME_PID=$!
    unset TARVUNE_PRESENT_LOG
    for ((i = 0; i < 300; i++)); do
        [ -s "$WORK/presents" ] && break
        sleep 0.01
    done
    record startup "$(awk -v s="$START" 'NR == 1 { print ($1 - s) / 1e6 }' "$WORK/presents")"
    stop_game
}

# From each injected arrow to the first presented frame whose figure has moved
# that way.
key_latency() {
    export TARVUNE_PRESENT_FIGURE=1
    game
    unset TARVUNE_PRESENT_FIGURE
    sleep 7.5
    xdotool key space
    sleep 1.2
    local keys=$WORK/keys
    : >"$keys"
    for arrow in Right Up Left Down Right Up Left Down; do
        sleep 0.$((RANDOM % 3 + 3))
        echo "$(now_ns) $arrow" >>"$keys"
        xdotool key "$arrow"
    done
    sleep 0.5
    stop_game
    awk 'NR == FNR { t[NR] = $1; way[NR] = $2; n = NR; next }
         { at[FNR] = $1; x[FNR] = $2; y[FNR] = $3; m = FNR }
         END {
             for (k = 1; k <= n; k++)
                 for (i = 2; i <= m; i++) {
                     if (at[i] < t[k] || x[i] < 0 || x[i - 1] < 0) continue
                     dx = x[i] - x[i - 1]; dy = y[i] - y[i - 1]
                     if ((way[k] == "Right" && dx > 0) || (way[k] == "Left" && dx < 0) ||
                         (way[k] == "Up" && dy < 0) || (way[k] == "Down" && dy > 0)) {
                         if (at[i] - t[k] < 500e6) print (at[i] - t[k]) / 1e6
                         break
                     }
                 }
         }' "$keys" "$WORK/presents" >"$WORK/latencies"
    record key_latency "$(sort -n "$WORK/latencies" | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }')"
}

LOAD_BEFORE=$(cut -d' ' -f1 /proc/loadavg)
log "headless benchmarks"
"$BUILD/bench/tarvune_bench" --benchmark_filter='TickDrawing|Moveballs' --benchmark_repetitions="$RUNS" \
    --benchmark_format=csv 2>/dev/null | awk -F, '/^"BM_TickDrawing"/ { print "tick_drawing", $4 / 1000 }
    /^"BM_MoveballsThreeBalls"/ { print "moveballs", $4 / 1000 }' >>"$RESULTS"
"$BUILD/bench/tarvune_scores_bench" --benchmark_repetitions="$RUNS" --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_ScoresStart"/ { print "scores_start", $4 / 1000 }
    /^"BM_ScoresGameEnd"/ { print "scores_game_end", $4 / 1000 }
    /^"BM_ScoresProveEntry"/ { print "scores_prove", $4 }' >>"$RESULTS"

for ((run = 1; run <= RUNS; run++)); do
    log "run $run of $RUNS"
    screen 2600x2000
    SDL_AUDIODRIVER=dummy "$BUILD/bench/tarvune_present_bench" | while read -r _ scale kind ms; do
        record "present.$kind.$scale" "$ms"
    done
    screen 1920x1080
    SDL_AUDIODRIVER=dummy "$BUILD/bench/tarvune_sdl_timing" >"$WORK/timing"
    awk '/^delay/ { sub(/delay\(/, ""); sub(/\)/, ""); for (i = 1; i <= NF; i++) if ($i == "p99") print "delay." $1, $(i + 1) }
         /tight kbhit poll/ { sub(/%/, "", $(NF - 3)); print "poll_wait", $(NF - 3) }' "$WORK/timing" >>"$RESULTS"
    startup
    session 1280x960
    key_latency
    screen 2600x2000
    session 2560x1920 --scale 4
    screen 1920x1080 wm
    session fullscreen --fullscreen
done

# One row: what, the median and spread of `key`, and the goal.
row() {  # row what key unit goal
    local values
    values=$(awk -v k="$2" '$1 == k { print $2 }' "$RESULTS" | sort -g)
    if [ -z "$values" ]; then
        printf '| %s | — | | %s |\n' "$1" "$4"
        return
    fi
    echo "$values" | awk -v what="$1" -v unit="$3" -v goal="$4" '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              spread = NR > 1 ? sprintf("%.3g–%.3g", v[1], v[NR]) : ""
              printf "| %s | %.3g %s | %s | %s |\n", what, m, unit, spread, goal }'
}

echo "$(nproc) cores, $(awk -F: '/model name/ { print $2; exit }' /proc/cpuinfo | sed 's/^ *//'), load average $LOAD_BEFORE before and $(cut -d' ' -f1 /proc/loadavg) after; $RUNS runs"
echo
echo "| what | median | spread | goal |"
echo "|---|---|---|---|"
row "one tick's drawing (3 balls wiped and redrawn, figure, gift)" tick_drawing µs "≤ 3 µs"
row "\`moveballs\`, three balls" moveballs µs ""
row "best ten: reading the table as a run starts (ten entries)" scores_start µs ""
row "best ten: a game's end (its place told, its demo kept)" scores_game_end µs ""
row "best ten: proving an entry (a 5-minute game replayed; a run's end and \`--scores\` prove each)" scores_prove ms ""
for scale in 1 2 3 4; do
    goal=""
    [ "$scale" = 2 ] && goal="≤ 0.8 ms"
    row "present, whole frame, scale $scale ($((640 * scale))×$((480 * scale)))" "present.whole.$scale" ms "$goal"
    [ "$scale" = 2 ] && goal="≤ 0.2 ms"
    row "present, a play tick's rectangles, scale $scale" "present.tick.$scale" ms "$goal"
done
row "present, whole frame, filled at 1024×768" present.whole.fill ms ""
row "present, a play tick's rectangles, filled at 1024×768" present.tick.fill ms ""
row "time between presents while playing" present_interval.1280x960 ms "one present per tick (a tick is 60 ms)"
for where in 1280x960 fullscreen; do
    row "title animation, $where, game CPU" "title.$where.game" % "≤ 3 %"
    row "title animation, $where, X server CPU" "title.$where.x" % ""
    row "playing, $where, game CPU" "play.$where.game" % "≤ 1 %"
    row "playing, $where, X server CPU" "play.$where.x" % ""
done
row "playing, 2560×1920, game CPU" play.2560x1920.game % "≤ 2 %"
row "playing, 2560×1920, X server CPU" play.2560x1920.x % ""
row "title waiting for a key, CPU" title_wait.1280x960.game % "≤ 0.5 %"
row "a life waiting for its first key, CPU" life_wait.1280x960.game % "≤ 0.5 %"
row "tight \`kbhit\` poll, CPU" poll_wait % "≤ 0.5 %"
row "paused, CPU" paused.1280x960.game % "≤ 0.5 %"
row "paused in full screen, CPU" paused.fullscreen.game % "≤ 0.5 %"
row "process start to the first presented frame" startup ms "≤ 100 ms"
for ms in 1 10 60 256; do row "\`delay($ms)\` p99 error" "delay.$ms" µs "≤ 50 µs"; done
row "peak memory, scale 2" memory.1280x960 MB "≤ 25 MB"
row "peak memory, scale 4" memory.2560x1920 MB "≤ 25 MB + the window's pixels (18.8 MB)"
row "key latency: an injected arrow to the first frame that shows the figure turn" key_latency ms ""
