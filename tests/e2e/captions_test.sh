#!/usr/bin/env bash
# Captions in the window: + pressed past the fastest pace sounds the bound
# tone, and "[speed limit]" is said in the title bar and the message box,
# never in the game's picture: the game's own screenshot (F12) taken while
# it shows is the screen the demo recorded at that moment, and the demo
# holds only the game's inputs and screens, proved as any other.
#   captions_test.sh TARVUNE SCREEN_HASH
set -euo pipefail
TARVUNE=$1
SCREEN_HASH=$2
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

# Screenshots go to ~/Pictures: the test's own.
export HOME=$WORK/home
mkdir -p "$HOME"
start_xvfb
# At x2 the bound tone lasts a second, for a screenshot of each kind.
start_game --captions --assisted 2 --record "$WORK/captioned.demo" --no-record-scores --scale 1
wait_for "frame under the title" 60 title title_done
xdotool key space
wait_for "status line" 10 life life_waiting

pace() { title | grep -o 'pace [0-9]* ms' | grep -o '[0-9]*' || echo 60; }
# The game reads one key a tick: + in tens to pace 10, then one at a time to
# 0, each once the last were read. A life that ends on the way waits for
# Space, a game for Y.
for ((i = 0; i < 100; i++)); do
    now=$(pace)
    [ "$now" -gt 0 ] || break
    if [ "$now" -gt 10 ]; then step=10; else step=1; fi
    for ((k = 0; k < step; k++)); do xdotool key plus; done
    for ((t = 0; t < 100; t++)); do
        [ "$(pace)" -gt $((now - step)) ] || break
        if ((t % 10 == 9)); then
            shot now
            ! life_over now || xdotool key space y
        fi
        sleep 0.05
    done
done
[ "$(pace)" -eq 0 ] || fail "the pace is not at its bound: \"$(title)\""
# A + left over may have sounded the tone already: its caption goes first.
for ((i = 0; i < 50; i++)); do
    titled '\[speed limit\]' || break
    sleep 0.1
done

# One more +: the tone, its caption, and the game still while it sounds.
# Should a ball have ended the life, Space (and Y) go on to the next.
for ((try = 0; try < 4; try++)); do
    xdotool key plus
    for ((i = 0; i < 75; i++)); do
        titled '\[speed limit\]' && break 2
        sleep 0.02
    done
    xdotool key space y
    sleep 0.5
done
titled '\[speed limit\]' || fail "no caption for the bound tone: the title is \"$(title)\""
shot shown
xdotool key F12
expect "no message box over the picture" has '#0000AA' shown 0 380 640 90
waits_for_title "the screenshot saved" 'saved '
escape_ends_game 5 "ESC during a life"

# The screenshot: the game's picture alone, as the demo has it at a delay
# of the game (the tone's), and the window's own picture with the box
# taken away.
saved=$(find "$HOME/Pictures" -name 'tarvune-*.png')
[ "$(echo "$saved" | wc -l)" -eq 1 ] && [ -n "$saved" ] || fail "no one screenshot in ~/Pictures: $saved"
cp "$saved" "$WORK/saved.png"
has '#0000AA' saved 0 0 640 480 && fail "the screenshot has the message box's blue"
hash=$(/usr/bin/convert "$saved" -depth 8 rgb:- | "$SCREEN_HASH") || fail "the screenshot is no picture of the screen"
grep -q "^c [0-9]* $hash\$" "$WORK/captioned.demo" || fail "the screenshot ($hash) is no screen of the demo's"
# Above the box the window showed the same.
[ "$(digest shown 0 0 640 400)" = "$(digest saved 0 0 640 400)" ] || fail "the window showed another picture"

# The demo: only the game's inputs, clock readings and screens, and it
# proves its game.
if grep -Ev '^(tarvune-demo 2|program tarvune .*|[ktqsc] [0-9 a-f]*|end [0-9 a-f]*)$' "$WORK/captioned.demo"; then
    fail "the demo holds other lines"
fi
"$TARVUNE" --verify "$WORK/captioned.demo" >"$WORK/verify.out" 2>&1 || fail "the demo does not prove its game: $(cat "$WORK/verify.out")"
echo PASS
