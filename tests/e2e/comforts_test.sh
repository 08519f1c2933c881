#!/usr/bin/env bash
# The player's comforts in a real window under openbox: the window's icon is
# the desktop icon's picture, F12 saves the game's picture and names it with its folder (making ~/Pictures where
# there is none, never writing to the current folder), Pause freezes the game until a key (which the game never
# sees), and losing the focus pauses it the same way.
#   comforts_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd xwininfo xprop xlogo openbox /usr/bin/convert

playfield() { digest "$1" 1 37 638 427; }

start_xvfb
start_openbox
mkdir "$WORK/pictures"
XDG_PICTURES_DIR=$WORK/pictures start_game
wait_viewable

# The icon, as the window manager reads it: 64x64 ARGB, the pixels of the
# desktop icon of that size, its transparent corners too.
icon=$(dirname "$TARVUNE")/icons/64x64/apps/org.tarvune.tarvune.png
want=$(/usr/bin/convert "$icon" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk '{printf "%s%.0f", (NR > 1 ? ", " : ""), $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}')
[ "$(xprop -id "$WINDOW" -notype 32c _NET_WM_ICON)" = "_NET_WM_ICON = 64, 64, $want" ] ||
    fail "the window's icon is not the desktop icon's picture"

# The window's class, by which a desktop finds its launcher.
desktop=$(echo "$(dirname "$TARVUNE")"/data/*.desktop)
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$class" ] || fail "$desktop has no StartupWMClass"
[ "$(xprop -id "$WINDOW" -notype WM_CLASS)" = "WM_CLASS = \"$class\", \"$class\"" ] ||
    fail "the window's class is not $class: $(xprop -id "$WINDOW" -notype WM_CLASS)"

# F12 at the title: the 640x480 picture, pixel for pixel, named by the time;
# the message names it with its folder.
wait_for "frame under the title" 30 title title_done
xdotool key F12
waits_for_title "a screenshot's path in the title" "saved $WORK/pictures/tarvune-"
saved=$(ls "$WORK/pictures")
[[ "$saved" =~ ^tarvune-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot named \"$saved\""
title | grep -qF "saved $WORK/pictures/$saved" || fail "the title names another file: $(title)"
[ "$(/usr/bin/identify -format '%wx%h %[type]' "$WORK/pictures/$saved")" = "640x480 Palette" ] ||
    fail "not a 640x480 indexed picture: $(/usr/bin/identify "$WORK/pictures/$saved")"
# The file's name is shown over the picture for a while, never in the file.
shot named
has '#0000AA' named 0 400 640 80 || fail "no message over the picture"
for ((i = 0; i < 50; i++)); do
    titled "saved" || break
    sleep 0.1
done
sleep 0.2
shot title
[ "$(/usr/bin/convert "$WORK/pictures/$saved" rgb:- | md5sum)" = "$(digest title 0 0 640 480)" ] ||
    fail "the screenshot differs from the screen"

xdotool key space
wait_for "status line" 10 life life_waiting
xdotool key Right

# Pause: dimmed, nothing moves, and the key that ends it is swallowed (ESC
# would end the game).
xdotool key Pause
waits_for_title "paused" "paused"
sleep 0.3
shot paused
expect "the picture dimmed" only '#6F6F6F' -- paused 0 36 640 1
sleep 1
shot still
[ "$(playfield paused)" = "$(playfield still)" ] || fail "the balls moved while paused"
xdotool key Escape
sleep 0.5
titled paused && fail "a key did not end the pause"
ends_within 1 && fail "the key that ended the pause reached the game"
shot moving
[ "$(playfield still)" != "$(playfield moving)" ] || fail "nothing moves after the pause"

# Another window takes the focus: paused; the focus back is not a key.
xlogo &
LOGO=$!
waits_for_title "paused when the focus went" "paused"
kill "$LOGO"
wait "$LOGO" 2>/dev/null || true
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
sleep 0.5
titled paused || fail "the focus coming back ended the pause"
# The window shown again may still be redrawing on a loaded machine; a game
# that runs on never shows one picture twice half a second apart.
for ((try = 0; try < 5; try++)); do
    shot away
    sleep 0.5
    shot still_away
    [ "$(playfield away)" != "$(playfield still_away)" ] || break
done
[ "$(playfield away)" = "$(playfield still_away)" ] || fail "the balls moved while the focus was away"
xdotool key x
sleep 0.5
titled paused && fail "a key did not end the pause after the focus came back"

escape_ends_game 5 "ESC after the pauses"

# No Pictures folder anywhere: F12 makes ~/Pictures, never writes where the
# game was started, and says where the file went.
mkdir -p "$WORK/home" "$WORK/cwd"
cd "$WORK/cwd"
HOME=$WORK/home XDG_PICTURES_DIR='' start_game
cd - >/dev/null
wait_viewable
wait_for "frame under the title" 30 title title_done
xdotool key F12
waits_for_title "the made folder's screenshot" "saved ~/Pictures/tarvune-"
compgen -G "$WORK/home/Pictures/tarvune-*.png" >/dev/null || fail "no screenshot in the made ~/Pictures"
[ -z "$(ls -A "$WORK/cwd")" ] || fail "the screenshot went to the current folder: $(ls -A "$WORK/cwd")"
kill "$GAME_PID"
expect_exit 0 "SIGTERM at the title"
echo PASS
