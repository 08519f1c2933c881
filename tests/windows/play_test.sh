#!/usr/bin/env bash
# The zip as a player gets it: unpacked into a folder of its own (a name with
# a space and an accent), tarvune.exe started under wine from another folder
# on a private X server. The window appears with its title, a key leaves the
# title, the first life waits with the screen laid out, an arrow starts it,
# ESC ends the game with status 0.
#   play_test.sh ZIP -- WINE...
set -euo pipefail
zip=$1
shift 2
WORK=$(mktemp -d)
. "$(dirname "$0")/../e2e/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert unzip

folder="$WORK/Juegos de Ñandú"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
exe=$(echo "$folder"/tarvune-*/tarvune.exe)
[ -f "$exe" ] || fail "no tarvune.exe in $zip"

start_xvfb
# wine's desktop process (explorer.exe) lives as long as the wine server,
# which may have started it before there was a display: the game's window
# would have none. Ended, it starts again on this test's display.
"$@" taskkill /f /im explorer.exe >/dev/null 2>&1 || true
# GAME_PID and WINDOW are what xvfb.sh's helpers look at.
(cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$@" "$exe" >"$WORK/stdout" 2>"$WORK/stderr" </dev/null) &
# shellcheck disable=SC2034
GAME_PID=$!
# shellcheck disable=SC2034
WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarvune I$' 2>/dev/null | head -n 1) ||
    fail "no window titled \"Tarvune I\" appeared: $(cat "$WORK/stderr")"

wait_for "frame under the title" 30 title title_done
xdotool key space
wait_for "status line" 10 life life_waiting
expect "points field: white text" only "$BLACK" "$WHITE" -- life 0 0 160 8
expect "frame: top side" only "$WHITE" -- life 0 36 640 1
expect "frame: bottom side" only "$WHITE" -- life 0 464 640 1
expect "\"+,-\" at x 124 in the figure's colour" only "$BLACK" "$CYAN" -- life 124 468 24 8
expect "playfield: balls, figure and gift" only "$BLACK" "$WHITE" "$CYAN" "$RED" -- life 1 37 638 427
expect "the figure is there" has "$CYAN" life 1 37 638 427
expect "the gift is there" has "$RED" life 1 37 638 427

xdotool key Right
# wine on a loaded machine may take a while to show the first ticks.
for ((i = 0; i < 50; i++)); do
    sleep 0.1
    shot moving
    [ "$(digest life 1 37 638 427)" = "$(digest moving 1 37 638 427)" ] || break
done
[ "$(digest life 1 37 638 427)" != "$(digest moving 1 37 638 427)" ] || fail "nothing moves within 5 s of an arrow"
escape_ends_game 5 "ESC during a life"
echo PASS
