#!/usr/bin/env bash
# The demo corpus replayed by another build of the game (another processor,
# under an emulator) ends on the same screens as by this one: the same ticks,
# lives, points and final frame hash for every demo.
#   corpus_test.sh DEMO_DIR TARVUNE -- OTHER_COMMAND...
set -euo pipefail
DEMOS=$1
NATIVE=$2
shift 3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The replay's outcome, without its speed.
outcome() { "$@" | grep -v '^ticks/s '; }

count=0
for demo in "$DEMOS"/*.demo; do
    want=$(outcome "$NATIVE" --timedemo "$demo") || fail "$demo: $NATIVE failed"
    got=$(outcome "$@" --timedemo "$demo") || fail "$demo: $* failed"
    [ "$got" = "$want" ] || fail "$demo: expected $(echo $want), got $(echo $got)"
    printf '%-18s %s\n' "$(basename "$demo")" "$(echo $got)"
    count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no demos in $DEMOS"
echo "PASS: $count demos end on the same screens"
