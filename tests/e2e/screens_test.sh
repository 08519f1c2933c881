#!/usr/bin/env bash
# Full screen on the screens people have (1366x768, 1280x800, 720x720) under
# openbox: the picture fills the height (the width at 720x720) at 4:3 with
# every game pixel's centre its exact colour; Ctrl+M and F12 say so over the
# picture, gone 5 s later, while the saved picture, in the Pictures folder
# that user-dirs.dirs names, is the game's own; Pause twice goes on; full
# screen and mute come back at the next start, --window overrides them, and
# a damaged settings file is said and ignored.
# With a RENDERER (SDL_RENDER_DRIVER), through a texture rather than the
# window's own surface. The full screen is left in $TARVUNE_SNAPSHOTS as
# e2e.screens.WIDTHxHEIGHT.png.
#   screens_test.sh TARVUNE WIDTHxHEIGHT [RENDERER]
set -euo pipefail
TARVUNE=$1
SIZE=$2
if [ -n "${3:-}" ]; then
    export SDL_RENDER_DRIVER=$3
    # SDL's renderers leave 240 bytes of their own at the end in the
    # sanitizer build, with any renderer and any picture.
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
fi
WORK=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd xwininfo xprop openbox /usr/bin/convert

SCREEN_W=${SIZE%x*}
SCREEN_H=${SIZE#*x}
# The picture filled at 4:3, centred.
if ((SCREEN_W * 3 >= SCREEN_H * 4)); then
    PIC_H=$SCREEN_H PIC_W=$((SCREEN_H * 4 / 3))
else
    PIC_W=$SCREEN_W PIC_H=$((SCREEN_W * 3 / 4))
fi
PIC_X=$(((SCREEN_W - PIC_W) / 2)) PIC_Y=$(((SCREEN_H - PIC_H) / 2))
BLUE='#0000AA'  # the messages' box: a colour the game never draws

geometry() { xwininfo -id "$WINDOW" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}'; }
full_screen() { [ "$(geometry)" = "$SIZE" ]; }
waits_for_full_screen() {
    for ((i = 0; i < 50; i++)); do
        full_screen && return 0
        sleep 0.1
    done
    fail "$1: the window is $(geometry), not the screen"
}
# The screen pixel at each game pixel's centre, as a 640x480 picture's bytes.
centres() {
    /usr/bin/convert "$WORK/$1.png" -crop "${PIC_W}x$PIC_H+$PIC_X+$PIC_Y" +repage -sample '640x480!' rgb:- | md5sum
}
setting() { grep -x "$1 = .*" "$XDG_CONFIG_HOME/tarvune/settings.conf" | cut -d' ' -f3; }

[ "$PIC_H" -ge $((SCREEN_H * 95 / 100)) ] || [ "$PIC_W" -ge $((SCREEN_W * 95 / 100)) ] ||
    fail "the test's own picture at ${PIC_W}x$PIC_H does not fill $SIZE"
start_xvfb "$SIZE"
start_openbox
export HOME=$WORK/home
unset XDG_PICTURES_DIR
mkdir -p "$HOME/Bilder" "$XDG_CONFIG_HOME"
# shellcheck disable=SC2016 # $HOME as the file has it
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$XDG_CONFIG_HOME/user-dirs.dirs"

start_game
wait_viewable
wait_for "frame under the title" 30 title title_done
xdotool key alt+Return
waits_for_full_screen "Alt+Enter"

# The messages, over the picture.
xdotool key ctrl+m
waits_for_title "Ctrl+M's message" "sound off"
root_shot muted
has "$BLUE" muted 0 0 "$SCREEN_W" "$SCREEN_H" || fail "no message over the picture for Ctrl+M"
xdotool key F12
waits_for_title "F12's message" "saved ~/Bilder/tarvune-"
root_shot saving
has "$BLUE" saving 0 0 "$SCREEN_W" "$SCREEN_H" || fail "no message over the picture for F12"
saved=$(ls "$HOME/Bilder")
[[ "$saved" =~ ^tarvune-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "no screenshot in the user-dirs Pictures folder: \"$saved\""
sleep 5
root_shot full
has "$BLUE" full 0 0 "$SCREEN_W" "$SCREEN_H" && fail "the message is still there 5 s later"
[ "$(centres full)" = "$(/usr/bin/convert "$HOME/Bilder/$saved" rgb:- | md5sum)" ] ||
    fail "the screen at the game pixels' centres is not the saved picture"
if ((PIC_X > 0)); then
    expect "black beside the picture" only "$BLACK" -- full 0 0 "$PIC_X" "$SCREEN_H"
else
    expect "black above the picture" only "$BLACK" -- full 0 0 "$SCREEN_W" "$PIC_Y"
fi
if [ -n "${TARVUNE_SNAPSHOTS:-}" ]; then
    mkdir -p "$TARVUNE_SNAPSHOTS"
    cp "$WORK/full.png" "$TARVUNE_SNAPSHOTS/e2e.screens.$SIZE${3:+.$3}.png"
fi

# Pause, and Pause again goes on.
xdotool key space
for ((i = 0; i < 50; i++)); do
    root_shot life
    has "$WHITE" life "$PIC_X" "$PIC_Y" "$((PIC_W / 4))" "$((PIC_H / 60))" && break
    sleep 0.1
done
xdotool key Right Pause
waits_for_title "Pause" "paused"
# The title may say so before the dimmed picture is shown on a loaded
# machine; a game that runs on never shows one picture twice.
for ((try = 0; try < 5; try++)); do
    root_shot paused
    sleep 0.5
    root_shot still
    [ "$(centres paused)" != "$(centres still)" ] || break
done
[ "$(centres paused)" = "$(centres still)" ] || fail "the game moved while paused"
xdotool key Pause
sleep 0.5
titled paused && fail "a second Pause did not end the pause"
# Space moves the game on whether the life goes on or a ball ended it.
xdotool key space
sleep 0.5
root_shot going
[ "$(centres still)" != "$(centres going)" ] || fail "nothing moves after the second Pause"
kill -TERM "$GAME_PID"
expect_exit 0 "SIGTERM"
[ "$(setting fullscreen)" = yes ] && [ "$(setting mute)" = yes ] ||
    fail "full screen and mute not kept: $(cat "$XDG_CONFIG_HOME/tarvune/settings.conf")"

# The next start: in full screen and muted, as left.
start_game
waits_for_full_screen "the next start"
xdotool key ctrl+m
waits_for_title "the next start is muted, so Ctrl+M" "sound on"
kill -TERM "$GAME_PID"
expect_exit 0 "SIGTERM"

# --window, for this run only.
start_game --window
wait_viewable
sleep 0.5
full_screen && fail "--window started in full screen"
kill -TERM "$GAME_PID"
expect_exit 0 "SIGTERM"
[ "$(setting fullscreen)" = yes ] || fail "--window was kept beyond its run"

# A damaged file: the defaults, and one line that says so.
echo "fullscreen = sometimes" >"$XDG_CONFIG_HOME/tarvune/settings.conf"
start_game
wait_viewable
sleep 0.5
full_screen && fail "a damaged settings file was taken"
kill -TERM "$GAME_PID"
expect_exit 0 "SIGTERM"
[ "$(grep -c settings.conf "$WORK/stderr")" = 1 ] && grep -q 'line 1: expected yes or no' "$WORK/stderr" ||
    fail "a damaged settings file is not said in one line: $(cat "$WORK/stderr")"
echo PASS
