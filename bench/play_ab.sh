#!/usr/bin/env bash
# Two builds of the game played in turn on one Xvfb at 1280x960, so that both
# see the same minutes of the machine's load: for each of PAIRS pairs, 20 s
# of play kept going and 20 s of refill.demo replayed in the window
# (--playdemo, the same ticks for both), the game's and the X server's CPU
# and the frames' pacing on the server; then delay's error, p50 and p99.
# Prints one table of medians.
#   bench/play_ab.sh BUILD-A BUILD-B [PAIRS]     (PAIRS 3 unless given)
# Each BUILD is a release build with the benchmarks (-DTARVUNE_BENCH=ON).
set -euo pipefail
BUILD_A=$(realpath "$1")
BUILD_B=$(realpath "$2")
PAIRS=${3:-3}
cd "$(dirname "$0")/.."
BUILD=$BUILD_B
. bench/rows.sh
e2e_need Xvfb xdotool

# The corpus game replayed in the window, past its title.
replay_session() {  # replay_session where
    game --playdemo tests/demos/refill.demo
    sleep 10
    "$BUILD/bench/tarvune_pacing" "$WINDOW" "$SECONDS_A_ROW" >"$WORK/pacing" &
    cpu "playdemo.$1" "$SECONDS_A_ROW"
    wait $! && record_pacing "playdemo.$1"
    stop_game
}

# delay's error, by the build's own timing program on the same X server: its
# delays only, the program stopped once they are printed.
delay_session() {  # delay_session build where
    SDL_AUDIODRIVER=dummy stdbuf -oL "$1/bench/tarvune_sdl_timing" >"$WORK/timing" &
    local timing=$!
    while kill -0 "$timing" 2>/dev/null && ! grep -q '^delay(256)' "$WORK/timing"; do sleep 0.2; done
    kill "$timing" 2>/dev/null || true
    wait "$timing" 2>/dev/null || true
    record_delays "$WORK/timing" ".$2"
}

LOAD_BEFORE=$(cut -d' ' -f1 /proc/loadavg)
screen 1920x1080
for ((pair = 1; pair <= PAIRS; pair++)); do
    for side in a b; do
        if [ $side = a ]; then build=$BUILD_A; else build=$BUILD_B; fi
        TARVUNE=$build/tarvune
        log "pair $pair of $PAIRS, $side, load average $(cut -d' ' -f1 /proc/loadavg)"
        record "load.$side" "$(cut -d' ' -f1 /proc/loadavg)"
        play_session "$side"
        replay_session "$side"
        delay_session "$build" "$side"
    done
done

median() { "$STATS" row "$RESULTS" "$1" | cut -d'|' -f1; }
spread() { "$STATS" row "$RESULTS" "$1" | cut -d'|' -f2; }
echo "$(nproc) cores, load average $LOAD_BEFORE before and $(cut -d' ' -f1 /proc/loadavg) after; $PAIRS pairs"
echo "A: $BUILD_A"
echo "B: $BUILD_B"
echo
echo "| what | A | B |"
echo "|---|---|---|"
rows=("playing, game CPU %:play.%s.game" "playing, X server CPU %:play.%s.x"
    "playing, pacing on the X server p50 / p90 / p99 ms:pacing.p50.%s pacing.p90.%s pacing.p99.%s"
    "refill.demo replayed, game CPU %:playdemo.%s.game" "refill.demo replayed, X server CPU %:playdemo.%s.x"
    "refill.demo replayed, pacing p50 / p90 / p99 ms:pacing.p50.playdemo.%s pacing.p90.playdemo.%s pacing.p99.playdemo.%s"
    "delay(1) error p50 / p99 µs:delay.p50.1.%s delay.1.%s" "delay(10) error p50 / p99 µs:delay.p50.10.%s delay.10.%s"
    "delay(60) error p50 / p99 µs:delay.p50.60.%s delay.60.%s"
    "delay(256) error p50 / p99 µs:delay.p50.256.%s delay.256.%s"
    "load average:load.%s")
for entry in "${rows[@]}"; do
    what=${entry%%:*}
    line="| $what"
    for side in a b; do
        cell=
        keys=${entry#*:}
        for key in ${keys//%s/$side}; do
            cell+="${cell:+ / }$(median "$key") ($(spread "$key"))"
        done
        line+=" | $cell"
    done
    echo "$line |"
done
