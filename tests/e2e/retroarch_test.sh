#!/usr/bin/env bash
# The core in Debian's RetroArch on a private X server: its last frame after
# ten seconds of the game shows the title, and with keys typed at RetroArch
# a life; RetroArch's own keys save a state and load it again.
#   retroarch_test.sh CORE_FOLDER (tarvune_libretro.so and system/ beside it)
set -euo pipefail
CORE=$1/tarvune_libretro.so
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
# RetroArch aborts without a session bus: each run gets one of its own.
e2e_need Xvfb xdotool retroarch dbus-run-session /usr/bin/convert

start_xvfb
# The picture unscaled and unsmoothed; the keyboard the game's alone (game
# focus: none of RetroArch's own keys), no sound card. The core's folder
# as RetroArch's cores and core info folders: without its .info, RetroArch
# allows it no save states.
mkdir -p "$WORK/states"
cat >"$WORK/retroarch.cfg" <<END
libretro_directory = "$1"
libretro_info_path = "$1"
system_directory = "$1/system"
savefile_directory = "$WORK/saves"
savestate_directory = "$WORK/states"
audio_driver = "null"
video_driver = "gl"
video_scale = "1.0"
video_smooth = "false"
video_fullscreen = "false"
input_auto_game_focus = "1"
menu_driver = "rgui"
config_save_on_exit = "false"
gamemode_enable = "false"
END

retroarch_for() {  # retroarch_for FRAMES NAME [CONFIG]: its last frame in $WORK/NAME.png
    TARVUNE_LIBRETRO_CLOCK=1700000000 dbus-run-session -- retroarch --verbose --config="${3:-$WORK/retroarch.cfg}" \
        --max-frames="$1" --max-frames-ss --max-frames-ss-path="$WORK/$2.png" -L "$CORE" >"$WORK/$2.log" 2>&1
}
type_at_retroarch() {  # type_at_retroarch KEY...: once its window is there
    local window
    window=$(timeout 20 xdotool search --sync --name RetroArch | head -n 1) || fail "no RetroArch window"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 1
    xdotool key --delay 500 "$@"
}
colours() { convert "$WORK/$1.png" -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' '; }

retroarch_for 600 title
[ -f "$WORK/title.png" ] || fail "RetroArch wrote no screenshot: $(tail -5 "$WORK/title.log")"
title=$(colours title)
echo "title: $title"
# The banner in white, the key help in the figure's colour; no gift yet.
case $title in *"#FFFFFF"*"#55FFFF"* | *"#55FFFF"*"#FFFFFF"*) ;; *) fail "no title in its colours: $title" ;; esac
case $title in *"#FF5555"*) fail "a gift on the title: $title" ;; esac

# Any key leaves the title (typed while the banner still slides, it waits in
# the keyboard's queue), another starts the life.
retroarch_for 3000 life &
ra=$!
type_at_retroarch Right Right
wait "$ra"
life=$(colours life)
echo "life: $life"
case $life in *"#FF5555"*) ;; *) fail "no gift in the life: $life" ;; esac

# Without game focus: the arrows are the RetroPad's too, F2 saves a state
# and F4 loads it.
sed 's/^input_auto_game_focus = .*/input_auto_game_focus = "0"/' "$WORK/retroarch.cfg" >"$WORK/hotkeys.cfg"
retroarch_for 6000 states "$WORK/hotkeys.cfg" &
ra=$!
type_at_retroarch Right Right F2 Up F4
wait "$ra"
grep -q '\[State\]: Saving state ".*", 1048600 bytes' "$WORK/states.log" || fail "no state saved: $(grep State "$WORK/states.log")"
grep -q '\[State\]: Loading state ".*", 1048600 bytes' "$WORK/states.log" || fail "no state loaded: $(grep State "$WORK/states.log")"
echo "states: saved and loaded"
