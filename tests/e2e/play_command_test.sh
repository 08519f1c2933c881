#!/usr/bin/env bash
# ./tarvune.sh play passes its options to the game: --mute starts muted (the
# window's Ctrl+M then turns the sound on), a wrong option ends with status 2
# naming it. In that game + shows the pace over the picture and in the title.
# The script runs from a copy of the checkout whose build is already there
# (its package and build steps find nothing to do).
#   play_command_test.sh TARVUNE SOURCE_DIR
set -euo pipefail
GAME=$1
SOURCE=$2
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

# Every package there, and a build with nothing to do.
mkdir -p "$WORK/bin" "$WORK/checkout/build-play"
printf '#!/bin/sh\necho "install ok installed"\n' >"$WORK/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$WORK/bin/cmake"
chmod +x "$WORK/bin/dpkg-query" "$WORK/bin/cmake"
cp "$SOURCE/tarvune.sh" "$WORK/checkout/"
ln -s "$GAME" "$WORK/checkout/build-play/tarvune"
export PATH="$WORK/bin:$PATH"
TARVUNE=$WORK/checkout/tarvune.sh

status=0
"$TARVUNE" play --bogus-option >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] || fail "play --bogus-option: status $status"
grep -q "bogus-option" "$WORK/err" || fail "play --bogus-option: $(cat "$WORK/err")"

start_xvfb
start_game play --mute
wait_for "frame under the title" 30 title title_done
xdotool key ctrl+m
waits_for_title "the sound turned on, after --mute" "sound on"

xdotool key space
wait_for "status line" 10 life life_waiting
xdotool key Right plus
pace_box() { has '#0000AA' "$1" 0 400 640 80; }
wait_for "the pace over the picture" 2 pace pace_box
waits_for_title "the pace in the title" "pace 59 ms"

# A life that ended meanwhile waits for Space before ESC quits.
escape_ends_game 3 "ESC"
echo PASS
