#!/usr/bin/env bash
# A replay says so and goes faster: --watch of a best ten's entry shows
# "replay of best 1" in the title and over the picture; + three times plays
# it at x8 (seen on a long game, ended by ESC), which ends a short game in
# far less time than at x1, on the same final screen (the replay's own
# check: status 0, nothing said); Space holds it and lets it go.
#   replay_test.sh TARVUNE SHORT_DEMO LONG_DEMO
set -euo pipefail
TARVUNE=$1
SHORT=$2
LONG=$3
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert

# entry DEMO: a best ten of one entry, the demo with the figures its replay gives.
mkdir -p "$XDG_DATA_HOME/tarvune"
figure() { sed -n "s/^$1 //p" "$WORK/figures"; }
entry() {
    cp "$1" "$XDG_DATA_HOME/tarvune/game-1.demo"
    "$TARVUNE" --timedemo "$1" >"$WORK/figures"
    printf 'tarvune-scores 1\n%s %s %s %s game-1.demo\n' "$(figure points)" "$(figure ticks)" "$(date +%s)" "$(figure frame)" \
        >"$XDG_DATA_HOME/tarvune/scores"
}

now() { date +%s%N; }

# watch KEYS: --watch 1 with KEYS typed at once; how long from its life's
# first frame to its end, in ms, as $TOOK.
watch() {
    start_game --watch 1
    waits_for_title "the replay in the title" "replay of best 1: "
    [ -z "$1" ] || xdotool type --window "$WINDOW" "$1"
    # The replayed life, or the end of a replay too fast to be seen.
    for ((i = 0; i < 200; i++)); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        (shot life 2>/dev/null && life_waiting life) && break
        sleep 0.1
    done
    local from
    from=$(now)
    "${@:2}"
    expect_exit 0 "the replay with \"$1\""
    TOOK=$((($(now) - from) / 1000000))
    [ ! -s "$WORK/stderr" ] || fail "the replay with \"$1\" said: $(cat "$WORK/stderr")"
}

start_xvfb
at_8() {
    titled "replay of best 1: .* x8" || fail "the title does not say x8: $(title)"
    shot fast
    has '#0000AA' fast 0 400 640 80 || fail "no message over the picture"
    xdotool key --window "$WINDOW" Escape
}
entry "$LONG"
watch +++ at_8
# A short game, for the time it takes: at x8 it may be over before a look.
entry "$SHORT"
watch +++ true
fast=$TOOK

held() {
    xdotool type --window "$WINDOW" " "
    waits_for_title "held" "paused"
    shot held
    sleep 0.5
    shot still
    [ "$(digest held 1 37 638 427)" = "$(digest still 1 37 638 427)" ] || fail "the balls moved while held"
    xdotool type --window "$WINDOW" " "
}
watch "" held
slow=$TOOK
echo "life to end: x8 $fast ms, x1 $slow ms (held 0.5 s)"
[ $((fast * 4)) -lt "$slow" ] || fail "x8 took $fast ms, x1 $slow ms"
echo PASS
