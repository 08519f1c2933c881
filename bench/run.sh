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
. bench/rows.sh
e2e_need Xvfb xdotool openbox xprop

# The title, its key wait, a life's first-key wait and play, in a window of
# `where`; start-up and presents per second with them.
session() {  # session where [option...]
    local where=$1
    shift
    game "$@"
    sleep 0.3
    cpu "title.$where" 7
    sleep 0.5
    cpu "title_wait.$where" "$SECONDS_A_ROW"
    xdotool key space
    sleep 1.5
    cpu "life_wait.$where" "$SECONDS_A_ROW"
    play_row "$where"
    record "memory.$where" "$(peak_mb)"
    xdotool key Pause
    sleep 0.5
    cpu "paused.$where" "$SECONDS_A_ROW"
    stop_game
}


# A key wait and play with a (virtual) game controller plugged in.
pad_session() {
    TARVUNE_VIRTUAL_PAD=1 game
    sleep 7.8
    cpu title_wait.pad "$SECONDS_A_ROW"
    xdotool key space
    sleep 1.5
    xdotool key Right
    sleep 0.3
    local keeper
    keep_playing &
    keeper=$!
    cpu play.pad "$SECONDS_A_ROW"
    kill "$keeper"
    stop_game
}

# The floor under the play rows: plain Xlib sending a tick's rectangles
# (drawn first, or only sent) every 60 ms, its CPU and the X server's.
floor_play() {  # floor_play draw|put
    "$BUILD/bench/tarvune_floor" play "$1" &
    GAME_PID=$!
    sleep 1
    cpu "floor_play.$1" "$SECONDS_A_ROW"
    stop_game
}

# From starting the game to the title's first frame on screen, with nothing
# else asking the X server anything meanwhile; ten starts a run. That frame
# is the window's first present, black: the banner's bands begin off the
# screen.
startup() {
    export TARVUNE_PRESENT_LOG=$WORK/presents
    for ((start = 0; start < 10; start++)); do
        rm -f "$TARVUNE_PRESENT_LOG"
        START=$(now_ns)
        LD_PRELOAD=$BUILD/bench/libtarvune_present_log.so SDL_AUDIODRIVER=dummy "$TARVUNE" >/dev/null 2>&1 </dev/null &
        GAME_PID=$!
        for ((i = 0; i < 300; i++)); do
            [ -s "$WORK/presents" ] && break
            sleep 0.01
        done
        record startup "$(($(head -c 19 "$WORK/presents") / 1000 - START / 1000))e-3"
        stop_game
    done
    unset TARVUNE_PRESENT_LOG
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
    "$STATS" latency "$keys" "$WORK/presents" >"$WORK/latencies"
    record key_latency "$("$STATS" median <"$WORK/latencies")"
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

"$BUILD/bench/tarvune_replay_bench" tests/demos/refill.demo | while read -r _ version rate; do
    record "replay.$version" "$rate"
done
SDL_AUDIODRIVER=dummy "$BUILD/bench/tarvune_tone_onset" | while read -r _ state ms; do record "tone_start.$state" "$ms"; done

for ((run = 1; run <= RUNS; run++)); do
    log "run $run of $RUNS"
    screen 2600x2000
    SDL_AUDIODRIVER=dummy "$BUILD/bench/tarvune_present_bench" | while read -r _ scale kind ms; do
        record "present.$kind.$scale" "$ms"
    done
    screen 1920x1080
    SDL_AUDIODRIVER=dummy "$BUILD/bench/tarvune_sdl_timing" >"$WORK/timing"
    record_delays "$WORK/timing"
    awk '/tight kbhit poll/ { sub(/%/, "", $(NF - 3)); print "poll_wait", $(NF - 3) }
         /key seen by the tight poll after/ { print "poll_key", $9 / 1000 }' "$WORK/timing" >>"$RESULTS"
    "$BUILD/bench/tarvune_floor" | while read -r _ name value; do record "floor.$name" "$value"; done
    # A key wait wakes once a second; with a controller plugged in but
    # resting, five times.
    wake=$(awk '$1 == "floor.wake_up_us" { v = $2 } END { print v }' "$RESULTS")
    record floor.key_wait "$(awk -v us="$wake" 'BEGIN { printf "%.3f", us / 1e4 }')"
    record floor.key_wait_pad "$(awk -v us="$wake" 'BEGIN { printf "%.3f", 5 * us / 1e4 }')"
    startup
    session 1280x960
    floor_play draw
    floor_play put
    pad_session
    key_latency
    screen 2600x2000
    session 2560x1920 --scale 4
    screen 1920x1080 wm
    session fullscreen --fullscreen
    # A laptop's screen: 4:3 is 1024x768, filled with the sharp fill.
    screen 1366x768 wm
    play_session fill1366x768 --fullscreen
done

# One row: what, the median and spread of `key`, its goal, and the floor
# under it measured on the same server in the same run, with the ratio of
# the two.
row() {  # row what key unit goal [floor-key]
    local median spread floor ratio
    IFS='|' read -r median spread floor ratio < <("$STATS" row "$RESULTS" "$2" ${5:+"$5"})
    printf '| %s | %s | %s | %s | %s |\n' "$1" "${median:+$median $3}" "$spread" "${floor:+$floor $3}${ratio:+, ×$ratio}" "$4"
}

echo "$(nproc) cores, $(awk -F: '/model name/ { print $2; exit }' /proc/cpuinfo | sed 's/^ *//'), load average $LOAD_BEFORE before and $(cut -d' ' -f1 /proc/loadavg) after; $RUNS runs"
echo
echo "| what | median | spread | floor | goal |"
echo "|---|---|---|---|---|"
row "one tick's drawing (3 balls wiped and redrawn, figure, gift)" tick_drawing µs "≤ 3 µs"
row "\`moveballs\`, three balls" moveballs µs ""
row "best ten: reading the table as a run starts (ten entries)" scores_start µs ""
row "best ten: a game's end (its place told, its demo kept)" scores_game_end µs ""
row "best ten: proving an entry (a 5-minute game replayed; a run's end and \`--scores\` prove each)" scores_prove ms ""
for scale in 1 2 3 4; do
    goal=""
    [ "$scale" = 2 ] && goal="≤ 0.8 ms"
    floor=
    [ "$scale" = 2 ] && floor=floor.shm_whole_put
    row "present, whole frame, scale $scale ($((640 * scale))×$((480 * scale)))" "present.whole.$scale" ms "$goal" $floor
    [ "$scale" = 2 ] && goal="≤ 0.2 ms" && floor=floor.shm_tick_put
    row "present, a play tick's rectangles, scale $scale" "present.tick.$scale" ms "$goal" $floor
done
row "present, whole frame, filled at 1024×768" present.whole.fill ms ""
row "present, a play tick's rectangles, filled at 1024×768" present.tick.fill ms ""
row "time between presents while playing" present_interval.1280x960 ms "one present per tick (a tick is 60 ms)"
for where in 1280x960 fullscreen; do
    floor=
    [ "$where" = 1280x960 ] && floor=floor_play.draw
    row "title animation, $where, game CPU" "title.$where.game" % "≤ 3 %"
    row "title animation, $where, X server CPU" "title.$where.x" % ""
    row "playing, $where, game CPU" "play.$where.game" % "≤ 1 %" ${floor:+$floor.game}
    row "playing, $where, X server CPU" "play.$where.x" % "" ${floor:+$floor.x}
    for p in 50 90 99; do
        row "playing, $where, frames on the X server off the tick, p$p" "pacing.p$p.$where" ms ""
    done
done
row "playing, 1366×768 full screen, the sharp fill, game CPU" play.fill1366x768.game % "≤ 1.5 %"
row "playing, 1366×768 full screen, the sharp fill, X server CPU" play.fill1366x768.x % ""
row "playing, 2560×1920, game CPU" play.2560x1920.game % "≤ 2 %"
row "playing, 2560×1920, X server CPU" play.2560x1920.x % ""
row "title waiting for a key, CPU" title_wait.1280x960.game % "≤ 0.1 %" floor.key_wait
row "title waiting for a key, a game controller plugged in, CPU" title_wait.pad.game % "≤ 0.1 %" floor.key_wait_pad
row "playing, 1280x960, a game controller plugged in, game CPU" play.pad.game % "≤ 1 %" floor_play.draw.game
row "a life waiting for its first key, CPU" life_wait.1280x960.game % "≤ 0.5 %"
row "tight \`kbhit\` poll, CPU" poll_wait % "≤ 0.5 %"
row "tight \`kbhit\` poll: a key typed through the X server (XTEST) to the poll seeing it" poll_key ms ""
row "paused, CPU" paused.1280x960.game % "≤ 0.5 %"
row "paused in full screen, CPU" paused.fullscreen.game % "≤ 0.5 %"
row "process start to the title's first frame on screen (ten starts a run)" startup ms "≤ 60 ms"
for ms in 1 10 60 256; do row "\`delay($ms)\` p99 error" "delay.$ms" µs "≤ 50 µs"; done
row "peak memory, scale 2" memory.1280x960 MB "≤ 25 MB"
row "peak memory, scale 4" memory.2560x1920 MB "≤ 25 MB + the window's pixels (18.8 MB)"
row "key latency: an injected arrow to the first frame that shows the figure turn" key_latency ms ""
row "a tone's start, the speaker's device open" tone_start.open ms ""
row "a tone's start, the device resting (opened for the tone)" tone_start.rested ms "the tone whole, no later than the device's buffer"
row "\`--timedemo\` of refill.demo (5683 ticks), version 1 (its own hash)" replay.1 ticks/s ""
row "the same game recorded in version 2" replay.2 ticks/s "≥ 100,000 ticks/s"
echo
median_of() { "$STATS" row "$RESULTS" "$1" | cut -d'|' -f1; }
echo "Floors on the same server, plain Xlib, 1280×960: XShmPutImage whole $(median_of floor.shm_whole_sync) ms waiting for the server (XSync); sent asynchronously, $(median_of floor.shm_whole_put) ms to send and then $(median_of floor.shm_whole_done) ms to its completion event; a tick's rectangles $(median_of floor.shm_tick_sync) ms, $(median_of floor.shm_tick_put) then $(median_of floor.shm_tick_done) ms; an empty XSync $(median_of floor.xsync) ms; memcpy of the frame $(median_of floor.memcpy) ms. A tick's rectangles every 60 ms, drawn and sent: $(median_of floor_play.draw.game) % of a core, the X server $(median_of floor_play.draw.x) %; only sent: $(median_of floor_play.put.game) %, the X server $(median_of floor_play.put.x) %."
