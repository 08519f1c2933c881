#!/usr/bin/env bash
# The window as the options ask for it, on a 1400x1000 screen: the largest
# whole scale by default, the scale asked for, a scale too large said so and
# stepped down, full screen under a window manager (openbox); and --mute
# never opens the audio device.
#   window_options_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert xprop openbox

size() { xdotool getwindowgeometry "$WINDOW" | sed -n 's/^ *Geometry: //p'; }

fullscreen() { xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

# expect_window size full|windowed options...: the game's window with these
# options.
expect_window() {
    local want=$1 mode=$2
    shift 2
    start_game "$@"
    for ((i = 0; i < 50; i++)); do
        [ "$(size)" = "$want" ] && break
        sleep 0.1
    done
    [ "$(size)" = "$want" ] || fail "$*: window $(size), expected $want"
    if fullscreen; then [ "$mode" = full ]; else [ "$mode" = windowed ]; fi || fail "$*: not $mode"
    kill -s TERM "$GAME_PID"
    expect_exit 0 "SIGTERM with $*"
    echo "ok: ${*:-no option}: $want $mode"
}

start_xvfb 1400x1000
start_openbox
expect_window 1280x960 windowed
expect_window 640x480 windowed --scale 1
expect_window 1280x960 windowed --scale 99
grep -Eqx "tarvune: a window at scale 99 \(63360x47520\) does not fit the desktop \([0-9]+x[0-9]+\); using scale 2" \
    "$WORK/stderr" || fail "--scale 99: stderr was: $(cat "$WORK/stderr")"
expect_window 1400x1000 full --fullscreen
expect_window 1280x960 windowed --fullscreen --window

# The disk audio driver creates its file when the device opens.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
expect_window 1280x960 windowed --mute
[ ! -e "$SDL_DISKAUDIOFILE" ] || fail "--mute opened the audio device"
expect_window 1280x960 windowed
[ -e "$SDL_DISKAUDIOFILE" ] || fail "without --mute no audio device opened (the check itself is broken)"
echo PASS
