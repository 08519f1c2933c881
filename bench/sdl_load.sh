#!/usr/bin/env bash
# CPU and memory of the real game in a window under Xvfb (no GPU): while the
# title animates, while it waits for a key, while a life waits for its first
# key, and while playing. Then the backend's timing program.
#   bench/sdl_load.sh [BUILD-DIR] [SCREEN]     e.g. bench/sdl_load.sh build 1920x1080
set -euo pipefail
BUILD=$(realpath "${1:-$(dirname "$0")/../build}")
SCREEN=${2:-1024x768}
cd "$(dirname "$0")/.."
TARVUNE=$BUILD/tarvune
WORK=$(mktemp -d)
. tests/e2e/xvfb.sh
trap cleanup EXIT
e2e_need Xvfb xdotool

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# sample what seconds: CPU of the game and of the X server, and the game's memory
sample() {
    local game0 x0 game1 x1
    game0=$(ticks "$GAME_PID")
    x0=$(ticks "$XVFB_PID")
    sleep "$2"
    game1=$(ticks "$GAME_PID")
    x1=$(ticks "$XVFB_PID")
    awk -v what="$1" -v s="$2" -v hz="$(getconf CLK_TCK)" -v g=$((game1 - game0)) -v x=$((x1 - x0)) \
        -v rss="$(awk '/VmRSS/ {print $2}' "/proc/$GAME_PID/status")" \
        -v peak="$(awk '/VmHWM/ {print $2}' "/proc/$GAME_PID/status")" \
        'BEGIN { printf "%-28s game %5.1f%% of a core, X server %5.1f%%, game RSS %d kB (peak %d kB)\n", what, 100 * g / hz / s, 100 * x / hz / s, rss, peak }'
}

start_xvfb "$SCREEN"
start_game
echo "screen $SCREEN, window $(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}')"
sample "title animation" 4
sleep 3
sample "title, waiting for a key" 3
xdotool key space
sleep 1.5
sample "life, waiting for first key" 3
xdotool key Right
sample "playing" 5
xdotool key Escape
sleep 0.5
kill "$GAME_PID" 2>/dev/null || true
GAME_PID=
SDL_AUDIODRIVER=dummy "$BUILD/bench/tarvune_sdl_timing"
