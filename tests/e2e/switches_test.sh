#!/usr/bin/env bash
# Switch play in the window, a whole game to its end: with one key (Space
# tapped turns the figure a quarter turn clockwise, held counter-clockwise,
# and held answers N) or with two (Space, and Enter counter-clockwise and N);
# the game's demo proves it.
#   switches_test.sh TARVUNE one|two
set -euo pipefail
TARVUNE=$1
KEYS=$2
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

# The headings clockwise, and the place of one among them.
DIRECTIONS=(right down left up)
index_of() { for i in 0 1 2 3; do [ "${DIRECTIONS[i]}" != "$1" ] || echo "$i"; done; }
clockwise() {
    local i
    i=$(index_of "$1")
    if [ -n "$i" ]; then echo "${DIRECTIONS[(i + 1) % 4]}"; else echo none; fi
}
# The counter-clockwise switch: Space held past its long press (500 ms), or Enter.
counter() {
    if [ "$KEYS" = one ]; then hold space 0.8; else xdotool key Return; fi
}

# A new game, at its first life's first key.
begin() {
    rm -f "$WORK/switches.demo"
    start_game --switches --no-record-scores --record "$WORK/switches.demo"
    wait_for "frame under the title" 30 title title_done
    xdotool key space
    wait_for "status line" 10 life life_waiting
}

start_xvfb
begin

# Space starts the life with a quarter turn, Space again turns it clockwise,
# the counter-clockwise switch back.
turns() {
    local first second third
    first=$(after space)
    second=$(after space)
    third=$(went_after counter)
    STEERED="$first, $second, $third"
    [ "$first" != still ] && [ "$second" = "$(clockwise "$first")" ] && [ "$(clockwise "$third")" = "$second" ]
}
steer_until "Space, Space, then counter-clockwise went" turns space begin

# The rest of the game as a player who wants it over: + down to a tick of
# 10 ms, the switches turning the figure toward the nearest ball whenever it
# heads elsewhere (or stands at a wall), Space ending each life's end, and
# the play-again question answered N.
pace() { title | sed -n 's/.* pace \([0-9]*\) ms.*/\1/p'; }
quicken() {  # + five at a time, the game reading one a tick, then one at a time down to 10 ms
    local now
    now=$(pace)
    if [ "${now:-60}" -ge 15 ]; then xdotool key plus plus plus plus plus
    elif [ "$now" -gt 10 ]; then xdotool key plus
    fi
}
ball_near() {  # ball_near name x y: the centre of the ball nearest (x, y), "x y", or nothing
    /usr/bin/convert "$WORK/$1.png" -crop 638x427+1+37 +repage -fill black +opaque "$WHITE" \
        -define connected-components:verbose=true -connected-components 8 null: |
        awk -v fx="$2" -v fy="$3" '$NF ~ /255,255,255/ {
            split($2, b, /[x+]/)
            if (b[1] != b[2] || b[1] < 40) next
            x = b[3] + b[1] / 2; y = b[4] + b[2] / 2; d = (x - fx) ^ 2 + (y - fy) ^ 2
            if (best == "" || d < best) { best = d; at = int(x) " " int(y) }
        } END { print at }'
}
toward() {  # toward name heading: turns the figure from its heading toward the nearest ball
    local fx fy bx by
    read -r fx fy <<<"$(figure_at "$1")"
    read -r bx by <<<"$(ball_near "$1" $((fx + 10)) $((fy + 17)))"
    [ -n "$bx" ] || return 0
    local dx=$((bx - fx - 10)) dy=$((by - fy - 17)) want
    if [ "${dx#-}" -gt "${dy#-}" ]; then ((dx > 0)) && want=right || want=left
    else ((dy > 0)) && want=down || want=up
    fi
    case $((($(index_of "$want") - $(index_of "$2") + 4) % 4)) in
    1) xdotool key space ;;
    2) xdotool key space sleep 0.1 key space ;;
    3) counter ;;
    esac
}
stills=0
for ((i = 0; ; i++)); do
    [ "$i" -lt 400 ] || fail "no play-again question after 400 looks"
    # A long press that came as the question did has answered it.
    kill -0 "$GAME_PID" 2>/dev/null || break
    shot before
    sleep 0.1
    shot after
    if play_again after; then
        counter
        break
    fi
    if life_over after; then
        xdotool key space
        sleep 0.2
        continue
    fi
    quicken
    heading=$(heading before after)
    # Still: at a wall, at the life's first key, or while a ball laughs (for
    # 3 s): a press now and then turns it on.
    if [ "$heading" = still ]; then
        ((stills++ % 4)) || xdotool key space
        continue
    fi
    stills=0
    toward after "$heading"
done
expect_exit 0 "N at the play-again question"
# The demo holds only the turns and answers the game was given, and proves it.
"$TARVUNE" --verify "$WORK/switches.demo" >"$WORK/verify.out" 2>&1 ||
    fail "the demo does not prove its game: $(cat "$WORK/verify.out")"
echo PASS
