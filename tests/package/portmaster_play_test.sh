#!/usr/bin/env bash
# The port's binary plays as a handheld shows it, on a 640x480 screen in
# full screen, under qemu-aarch64 with the older root and its SDL2 (X11
# stands in for the firmware's KMS/DRM): the title at scale 1, a life
# started with a key, ESC ending the game with status 0.
#   portmaster_play_test.sh PORT_ZIP ROOT
set -euo pipefail
ZIP=$(realpath "$1")
ROOT=$(realpath "$2")
WORK=$(mktemp -d)
TARVUNE=qemu-aarch64
# shellcheck source=../e2e/xvfb.sh
. "$(dirname "$0")/../e2e/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd xwininfo /usr/bin/convert unzip "$TARVUNE"

unzip -q "$ZIP" -d "$WORK/ports"
cd "$WORK/ports/tarvune"
start_xvfb 640x480
# No window manager gives the window the focus, as KMS/DRM would.
start_game -L "$ROOT" ./tarvune --fullscreen --no-focus-pause
wait_for "frame under the title" 60 title title_done
geometry=$(xwininfo -id "$WINDOW" | sed -n 's/^ *\(Width\|Height\): *//p' | tr '\n' x)
[ "$geometry" = 640x480x ] || fail "the window is ${geometry%x}, not the screen's 640x480"
xdotool key space
wait_for "status line" 30 life life_waiting
xdotool key Escape
expect_exit 0 "ESC"
echo "PASS: the port plays at 640x480, scale 1, and ESC ends it with status 0"
