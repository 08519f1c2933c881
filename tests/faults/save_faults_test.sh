#!/usr/bin/env bash
# The best ten where the disk fails: a full table, and a run of one better
# game whose every system call in the player's folder (open, read, write,
# fsync, rename, unlink) is made to fail in turn with ERROR, or the run
# killed just before it (KILL). After each, the game's own --scores lists
# every proven game verified (the table before the run, or with the better
# game in it), and a better game left out was told of (unless killed);
# once the next run has saved, the better game is in it whenever its demo
# was written (a killed run's, from its first rename on: the demo's as its
# game ended), and no file is left that the table does not name. Prints
# the case's line of the fault table.
#   save_faults_test.sh TARVUNE RUN SHIM KIND_ERROR
#     RUN: best_ten_run; SHIM: fail_nth.so; KIND_ERROR: write_ENOSPC, any_KILL, ...,
#     or prompt_KILL: the run killed at its prompt, the next run's table then
#     the one with the better game
set -euo pipefail
TARVUNE=$1
RUN=$2
SHIM=$3
KIND=${4%%_*}
ERROR=${4#*_}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_DATA_HOME=$WORK/data
DATA=$XDG_DATA_HOME/tarvune

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The verified entries as --scores lists them, "POINTS TICKS" a line.
verified() {
    "$TARVUNE" --scores 2>>"$WORK/err" | awk '$NF == "verified" { print $2, $4 }' | sort
}

# Files in the folder that the table does not name.
left_over() {
    local named
    named=$( (echo scores && echo scores.lock && tail -n +2 "$DATA/scores" | cut -d' ' -f5) | sort -u)
    comm -23 <(ls -A "$DATA" | sort) <(echo "$named")
}

"$RUN" 3 3 2 2 2 1 1 1 1 1 2>"$WORK/err" || fail "the table's run: $(cat "$WORK/err")"
verified >"$WORK/before"
[ "$(wc -l <"$WORK/before")" -eq 10 ] || fail "the table is not full: $(cat "$WORK/before")"
cp -a "$XDG_DATA_HOME" "$WORK/full"

# The better game saved with nothing failing, and its calls counted.
TARVUNE_FAULT_IN=$DATA TARVUNE_FAULT="count $WORK/counts" LD_PRELOAD=$SHIM "$RUN" 5 2>"$WORK/err" ||
    fail "the better game's run: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "the better game's run: $(cat "$WORK/err")"
verified >"$WORK/after"
comm -13 "$WORK/before" "$WORK/after" >"$WORK/better"
[ "$(wc -l <"$WORK/better")" -eq 1 ] || fail "the better game did not enter: $(cat "$WORK/after")"
calls=$(awk -v kind="$KIND" '$1 == kind { print $2 }' "$WORK/counts")
written=$(awk '$1 == "first_rename" { print $2 }' "$WORK/counts")
[ "$4" = prompt_KILL ] || [ "${calls:-0}" -gt 0 ] || fail "no $KIND call in the folder"

lost=0 left=0 untold=0
if [ "$4" = prompt_KILL ]; then
    # Killed at the prompt after the better game: the next run enters it.
    rm -rf "$XDG_DATA_HOME"
    cp -a "$WORK/full" "$XDG_DATA_HOME"
    TARVUNE_KILLED_AT_PROMPT=1 "$RUN" 5 2>"$WORK/err" && fail "the run was not killed"
    "$RUN" 0 2>>"$WORK/err" || true
    verified >"$WORK/now"
    cmp -s "$WORK/now" "$WORK/after" || lost=$(comm -23 "$WORK/after" "$WORK/now" | wc -l)
    left=$(left_over | wc -l)
    echo "a run killed at its prompt: games lost $lost; files left behind $left"
    [ "$lost" -eq 0 ] && [ "$left" -eq 0 ]
    exit
fi
for ((n = 1; n <= calls + 1; n++)); do
    rm -rf "$XDG_DATA_HOME"
    cp -a "$WORK/full" "$XDG_DATA_HOME"
    : >"$WORK/err"
    TARVUNE_FAULT_IN=$DATA TARVUNE_FAULT="$KIND $n $ERROR" LD_PRELOAD=$SHIM "$RUN" 5 2>"$WORK/said" || true
    verified >"$WORK/now"
    if ! cmp -s "$WORK/now" "$WORK/before" && ! cmp -s "$WORK/now" "$WORK/after"; then
        echo "$KIND $n $ERROR: listed after the run:" && cat "$WORK/now" "$WORK/err" >&2
        lost=$((lost + $(comm -23 "$WORK/before" "$WORK/now" | wc -l)))
    fi
    if [ "$ERROR" != KILL ] && ! cmp -s "$WORK/now" "$WORK/after" && [ ! -s "$WORK/said" ]; then
        echo "$KIND $n $ERROR: the better game is not listed and nothing said so" >&2
        untold=$((untold + 1))
    fi
    # The next run saves what this one left.
    "$RUN" 0 2>>"$WORK/err" || true
    verified >"$WORK/now"
    if ! cmp -s "$WORK/now" "$WORK/after" && { [ -n "$(left_over)" ] || ! cmp -s "$WORK/now" "$WORK/before"; }; then
        echo "$KIND $n $ERROR: listed after the next run:" && cat "$WORK/now" "$WORK/err" >&2
        lost=$((lost + $(comm -23 "$WORK/before" "$WORK/now" | wc -l)))
    elif [ "$ERROR" = KILL ] && [ "$n" -gt "$written" ] && ! cmp -s "$WORK/now" "$WORK/after"; then
        echo "$KIND $n $ERROR: the killed run's game is lost" >&2
        lost=$((lost + 1))
    fi
    if [ -n "$(left_over)" ]; then
        echo "$KIND $n $ERROR: left over: $(left_over | tr '\n' ' ')" >&2
        left=$((left + $(left_over | wc -l)))
    fi
done
echo "$KIND calls failed with $ERROR: $calls (and one past them); games lost $lost; files left behind $left;" \
    "failures not told $untold"
[ "$lost" -eq 0 ] && [ "$left" -eq 0 ] && [ "$untold" -eq 0 ]
