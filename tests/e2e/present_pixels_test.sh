#!/usr/bin/env bash
# The window's pixels are the game's, at whole scales and filled, sent
# through the X server's shared memory: the title, drawn by many presents of
# changed rectangles, shown at scale 1, 2 and 3 and filled at 1000x750, and
# taken back to 640x480 by each game pixel's centre, is the F12 picture pixel
# for pixel once F12's message has gone; and the same after a frame sent
# whole (the window covered and shown again).
#   present_pixels_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd xlogo /usr/bin/convert

# The window's picture back at 640x480, by each game pixel's centre.
unscaled() { /usr/bin/convert "$WORK/window.png" -filter point -sample "640x480!" "$WORK/$1.png"; }
title_drawn() {
    shot window
    unscaled unscaled
    title_done unscaled
}

# The window at `scale`, its picture's pixel centres, against the picture saved by F12.
same_as_saved() {  # same_as_saved scale what
    local scale=$1 saved
    saved=$(ls "$WORK/pictures")
    shot window
    unscaled unscaled
    [ "$(/usr/bin/convert "$WORK/unscaled.png" rgb:- | md5sum)" = "$(/usr/bin/convert "$WORK/pictures/$saved" rgb:- | md5sum)" ] ||
        fail "scale $scale, $2: the window's pixels are not the game's"
}

start_xvfb 2000x1500
for scale in 1 2 3 fill; do
    rm -rf "$WORK/pictures"
    mkdir -p "$WORK/pictures"
    if [ "$scale" = fill ]; then
        # Filled at 1000x750: no whole scale, every game pixel's centre its own colour.
        XDG_PICTURES_DIR=$WORK/pictures start_game --stretch
        xdotool windowsize "$WINDOW" 1000 750
    else
        XDG_PICTURES_DIR=$WORK/pictures start_game --scale "$scale"
    fi
    for ((i = 0; i < 300; i++)); do
        title_drawn && break
        sleep 0.1
    done
    title_drawn || fail "scale $scale: no frame under the title"
    xdotool key F12
    for ((i = 0; i < 50; i++)); do
        title | grep -q "saved .*/tarvune-" && break
        sleep 0.1
    done
    [ -n "$(ls "$WORK/pictures")" ] || fail "scale $scale: F12 saved nothing"
    # The window's own message about it, over the picture, goes away by itself.
    for ((i = 0; i < 50; i++)); do
        title | grep -q "saved .*/tarvune-" || break
        sleep 0.1
    done
    sleep 0.3
    same_as_saved "$scale" "the title"
    xlogo -geometry 300x300+0+0 &
    logo=$!
    sleep 0.5
    kill "$logo"
    sleep 0.5
    same_as_saved "$scale" "shown again after being covered"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
done
echo PASS
