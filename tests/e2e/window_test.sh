#!/usr/bin/env bash
# Full screen and resizing on a 1920x1080 screen, with no window manager
# (bare) or under openbox: the picture stays whole, sharp (every game pixel a
# block of whole screen pixels) and centred on black, Ctrl+F fills the
# height and back, and Alt+Enter twice gives back the same picture.
#   window_test.sh TARVUNE bare|openbox
set -euo pipefail
TARVUNE=$1
MODE=$2
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd xwininfo xprop /usr/bin/convert
[ "$MODE" = bare ] || e2e_need openbox

geometry() {  # the window's place and size on the screen: X Y WIDTH HEIGHT
    xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# The bounding box of what is not black: WIDTHxHEIGHT+X+Y.
content() { /usr/bin/convert "$WORK/$1.png" -bordercolor black -border 1 -format '%@' info: | fix_border; }
fix_border() { awk -F'[x+]' '{print $1 "x" $2 "+" $3 - 1 "+" $4 - 1}'; }
# Whether every pixel of a rectangle repeats in blocks of `scale` each way.
blocks() {  # blocks name x y width height scale
    local small=$(($4 / $6))x$(($5 / $6)) size=$4x$5
    [ "$(/usr/bin/convert "$WORK/$1.png" -crop "$size+$2+$3" +repage -sample "$small" -sample "$size" rgb:- | md5sum)" = \
        "$(digest "$1" "$2" "$3" "$4" "$5")" ]
}
# Waits up to 5 s for a check on a fresh screenshot of the screen.
settles() {  # settles what name check...
    local what=$1 name=$2
    shift 2
    for ((i = 0; i < 50; i++)); do
        root_shot "$name"
        "$@" && return 0
        sleep 0.1
    done
    fail "$what (window at $(geometry), picture at $(content "$name"))"
}
# Checks for settles, made afresh each time.
placed() { [ "$(geometry)" = "$1" ]; }
sized() { [ "$(geometry | cut -d' ' -f3-)" = "$1" ]; }
content_is() { [ "$(content "$1")" = "$2" ]; }
same_picture() { [ "$(digest "$1" "$2" "$3" 1280 960)" = "$(digest win 0 0 1280 960)" ]; }
window_is() { shot now && [ "$(digest now 0 0 1280 960)" = "$(digest "$1" 0 0 1280 960)" ]; }

start_xvfb 1920x1080
[ "$MODE" = bare ] || start_openbox
start_game
wait_viewable

# The title waits for a key once the frame is drawn: a still picture.
wait_for "frame under the title" 30 title only "$WHITE" -- title 0 72 1280 1
shot win
[ "$(geometry | cut -d' ' -f3-)" = "1280 960" ] || fail "the window is not at scale 2: $(geometry)"
blocks win 0 0 1280 960 2 || fail "the window's pixels are not 2x2 blocks"
read -r X Y _ <<<"$(geometry)"

xdotool key alt+Return
settles "full screen: the window covers the screen" full placed "0 0 1920 1080"
settles "full screen: the picture at scale 2, centred" full same_picture full 320 60
content_is full 1280x888+320+132 || fail "full screen: not black around the picture: $(content full)"
blocks full 320 60 1280 960 2 || fail "full screen: the game's pixels are not 2x2 blocks"

xdotool key ctrl+f
# The frame from row 36 to the key help's last row, 479, at 2.25 times; the
# smoothing between its first row and the black above reaches row 80.
settles "filled: 4:3 at the full height" stretched content_is stretched 1440x1000+240+80
xdotool key ctrl+f
settles "sharp again" sharp same_picture sharp 320 60

xdotool key alt+Return
settles "back in the window, where it was" back placed "$X $Y 1280 960"
# Once the message that says so is gone.
settles "Alt+Enter twice gives back the same picture" back window_is win

/usr/bin/convert "$WORK/win.png" -sample 640x480 "$WORK/small.png"
xdotool windowsize "$WINDOW" 1000 700
settles "a smaller window" resized sized "1000 700"
for ((i = 0; i < 50; i++)); do
    shot resized
    [ "$(digest resized 180 110 640 480)" = "$(digest small 0 0 640 480)" ] && break
    [ "$i" -lt 49 ] || fail "a smaller window: the picture is not at scale 1 in the middle"
    sleep 0.1
done
expect "a smaller window: black around the picture" only "$BLACK" -- resized 0 0 180 700
expect "a smaller window: black around the picture" only "$BLACK" -- resized 820 0 180 700
echo PASS
