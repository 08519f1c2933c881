#!/usr/bin/env bash
# The best ten with the real binary: a game played in a real window enters
# the table and the window says so; --scores lists it verified; an entry
# whose points are edited is listed as not verified and not ranked; its
# demo replays with --timedemo to the same points and final screen, and
# --watch replays it in the window.
#   scores_test.sh TARVUNE
set -euo pipefail
TARVUNE=$1
WORK=$(mktemp -d)
HERE=$(dirname "$0")
# shellcheck source=xvfb.sh
. "$HERE/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb xdotool xwd /usr/bin/convert cc

TABLE=$XDG_DATA_HOME/tarvune/scores
cc -O2 -o "$WORK/steer" "$HERE/../demos/steer.c" -lX11
start_xvfb

# Games steered to the gift until a point (or their end), then into the
# balls to the prompt, until one scores (a loaded machine may need a few
# tries): that one's place is in the title bar.
start_game
wait_for "frame under the title" 30 title title_done
xdotool key space
placed=
for game in 1 2 3 4 5 6; do
    wait_for "status line" 10 "life$game" life_waiting
    "$WORK/steer" "$WINDOW" 60 point || true
    "$WORK/steer" "$WINDOW" 60 ball || fail "game $game did not reach the prompt"
    sleep 0.3
    placed=$(xdotool getwindowname "$WINDOW" | grep -o 'Best 1 of 10: [0-9]* points\?' || true)
    [ -z "$placed" ] || break
    xdotool key y
done
[ -n "$placed" ] || fail "no game of six scored a point"
xdotool key n
expect_exit 0 "N at the prompt"
points=$(echo "$placed" | grep -o '[0-9]* point' | cut -d' ' -f1)

# scores: --scores, status and output in $status and $WORK/out.
scores() {
    status=0
    "$TARVUNE" --scores </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 0 ] || fail "--scores: status $status: $(cat "$WORK/err")"
}
scores
grep -q "^The best ten, in $TABLE:$" "$WORK/out" || fail "--scores does not say where: $(cat "$WORK/out")"
# One point is "1 point".
[ "$points" -eq 1 ] && words="point " || words=points
grep -Eq "^  1 +$points $words +[0-9]+ ticks  [0-9-]+ [0-9:]+  verified$" "$WORK/out" ||
    fail "--scores: $(cat "$WORK/out")"
[ "$(grep -c verified "$WORK/out")" -eq 1 ] || fail "games of no point entered: $(cat "$WORK/out")"

# Its demo, flat out: the same points and final screen.
read -r _ ticks _ hash demo < <(sed -n 2p "$TABLE")
status=0
"$TARVUNE" --timedemo "$XDG_DATA_HOME/tarvune/$demo" >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 0 ] || fail "--timedemo of the entry: status $status: $(cat "$WORK/err")"
grep -qx "points $points" "$WORK/out" || fail "--timedemo: other points: $(cat "$WORK/out")"
grep -qx "ticks $ticks" "$WORK/out" || fail "--timedemo: other ticks than the table's $ticks: $(cat "$WORK/out")"
grep -qx "frame $hash" "$WORK/out" || fail "--timedemo: another final screen: $(cat "$WORK/out")"

# Points edited by hand: listed, not verified, not ranked.
sed -i "2s/^$points /$((points + 10)) /" "$TABLE"
scores
grep -Eq "^  - +$((points + 10)) points +$ticks ticks .* not verified: its demo ends the game with $points points?$" \
    "$WORK/out" || fail "an edited entry: $(cat "$WORK/out")"
grep -q '^  1 ' "$WORK/out" && fail "an edited entry is ranked: $(cat "$WORK/out")"

# --watch 1 with nothing verified says so; put back, it replays in the window.
status=0
"$TARVUNE" --watch 1 </dev/null >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] || fail "--watch of no verified entry: status $status"
grep -q "0 verified entries" "$WORK/err" || fail "--watch: $(cat "$WORK/err")"
sed -i "2s/^$((points + 10)) /$points /" "$TABLE"
start_game --watch 1
wait_for "frame under the title" 30 watch title_done
xdotool key Escape
expect_exit 0 "ESC during --watch"
