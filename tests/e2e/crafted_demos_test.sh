#!/usr/bin/env bash
# Crafted demos against the real binary's --timedemo: each ends at once with
# its status and one line, whatever its numbers say (a guard of 20 s turns a
# hang into a failure).
# With `limit`, also a demo polled to the longest run a proof follows (a few
# seconds), and a whole game under a 32 MiB address space (neither under a
# sanitizer, whose shadow memory needs far more).
#   crafted_demos_test.sh TARVUNE DEMOS_FOLDER [limit]
set -euo pipefail
TARVUNE=$1
DEMOS=$2
LIMIT=${3:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A corpus demo with every record from its first key on moved CALLS device
# calls and MS milliseconds later, its checksum made right; compact (format
# 2, no checkpoints) with `compact`.
#   moved OUT CALLS MS [compact]
moved() {
    python3 - "$DEMOS/quick_esc.demo" "$@" <<'PY'
import sys, zlib
src, dst, calls, ms = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
compact = sys.argv[5:] == ["compact"]
lines = open(src).read().splitlines(keepends=True)
out = ["tarvune-demo 2\n", lines[1], "checkpoints sparse\n"] if compact else lines[:2]
moved = False
for line in lines[2:-1]:
    f = line.split()
    if compact and f[0] == "c":
        continue
    moved = moved or f[0] == "k"
    if moved:
        f[1] = str(int(f[1]) + calls)
        if f[0] in "ktq":
            f[2] = str(int(f[2]) + ms)
        line = " ".join(f) + "\n"
    out.append(line)
body = "".join(out)
end = lines[-1].split()
end[1] = str(int(end[1]) + calls)
end[-1] = "%08x" % zlib.crc32(body.encode())
open(dst, "w").write(body + " ".join(end) + "\n")
PY
}
# The longest run a proof follows, in device calls (platform/demo/demo.h).
MAX_CALLS=$((1 << 27))
moved "$WORK/spin.demo" $((10 ** 12)) $((10 ** 11))
moved "$WORK/spin_compact.demo" 4000000000000000000 4000000000000000000 compact
moved "$WORK/spin_1e9.demo" $((10 ** 9)) 0
moved "$WORK/spin_over.demo" "$MAX_CALLS" 0 compact
# Its end before the key wait the game then polls in: the replay once polled for ever.
python3 - "$DEMOS/quick_esc.demo" "$WORK/past_end.demo" <<'PY'
import sys, zlib
lines = open(sys.argv[1]).read().splitlines(keepends=True)
body = "tarvune-demo 2\n" + lines[1] + "checkpoints sparse\n" + "".join(l for l in lines[2:9] if l[0] in "ktqs")
last = body.splitlines()[-1].split()[1]
open(sys.argv[2], "w").write(body + "end %s 0 %016x %08x\n" % (last, 0, zlib.crc32(body.encode())))
PY
mkfifo "$WORK/fifo.demo"
truncate -s 1T "$WORK/huge.demo"
# A recording of the format written as the game goes, killed halfway: a
# corpus game as version 2 writes it without checkpoints, stopped in the
# middle of a line. And a version 1 file cut the same way.
python3 - "$DEMOS/refill.demo" "$WORK/cut.demo" <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines(keepends=True)
records = [l for l in lines[2:-1] if l[0] in "ktqs"]
text = "tarvune-demo 2\n" + lines[1] + "checkpoints sparse\n" + "".join(records[: len(records) // 2])
open(sys.argv[2], "w").write(text + records[len(records) // 2][:5])
PY
head -c "$(($(wc -c <"$DEMOS/refill.demo") / 2))" "$DEMOS/refill.demo" >"$WORK/cut1.demo"

# case file status what-stderr-says
check() {
    local status=0
    timeout 20 "$TARVUNE" --timedemo "$2" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -ne 124 ] || fail "$1: still replaying after 20 s"
    [ "$status" -eq "$3" ] || fail "$1: status $status, expected $3: $(cat "$WORK/err")"
    grep -q "$4" "$WORK/err" || fail "$1: $(cat "$WORK/err")"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$1: more than one line: $(cat "$WORK/err")"
}
check "calls 10^12 and 10^11 ms on" "$WORK/spin.demo" 2 "is past the longest run a proof follows"
check "calls near 4*10^18, compact" "$WORK/spin_compact.demo" 2 "is past the longest run a proof follows"
check "calls 10^9 on" "$WORK/spin_1e9.demo" 2 "is past the longest run a proof follows"
check "calls just past the longest run" "$WORK/spin_over.demo" 2 "is past the longest run a proof follows"
check "an end before the game's key wait" "$WORK/past_end.demo" 3 "goes on past the recording's end"
check "a FIFO" "$WORK/fifo.demo" 2 "not a regular file"
check "a huge file" "$WORK/huge.demo" 2 "too large (more than 16 MiB)"
check "a version 1 file cut" "$WORK/cut1.demo" 2 "the file is truncated\|the line stops short"
check "a version 2 recording cut short" "$WORK/cut.demo" 0 "cut short; replayed up to its last record"
grep -q '^ticks [1-9][0-9]*$' "$WORK/out" || fail "the cut recording replayed no tick: $(cat "$WORK/out")"
# Without its 8x8 font files (every open of them fails): no figures, but why.
if command -v strace >/dev/null; then
    status=0
    strace -f -o /dev/null -P /usr/share/consolefonts/Uni2-VGA8.psf.gz -P /usr/share/consolefonts/Lat15-VGA8.psf.gz \
        -e trace=openat -e inject=openat:error=ENOENT "$TARVUNE" --timedemo "$DEMOS/quick_esc.demo" </dev/null \
        >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 1 ] || fail "without fonts: status $status"
    grep -q "not replayed: .*provides /usr/share/consolefonts/Uni2-VGA8.psf.gz" "$WORK/err" ||
        fail "without fonts: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "without fonts, figures: $(cat "$WORK/out")"
fi
[ -n "$LIMIT" ] || { echo PASS; exit 0; }
# Moved as far as a proof follows, the title's key wait polled to the
# longest run: it verifies, in a few seconds (the timeout only catches a
# proof that would not end, on however loaded a machine).
moved "$WORK/spin_most.demo" $((MAX_CALLS - 8000)) 0
status=0
timeout 120 "$TARVUNE" --timedemo "$WORK/spin_most.demo" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 0 ] || fail "calls to the longest run: status $status: $(cat "$WORK/err")"
# Its allocation is the file's size, not the largest a demo may have.
status=0
(ulimit -v 32768 && exec "$TARVUNE" --timedemo "$DEMOS/refill.demo") </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 0 ] || fail "--timedemo under 32 MiB of address space: status $status: $(cat "$WORK/err")"
grep -q '^ticks 5682$' "$WORK/out" || fail "--timedemo under 32 MiB: $(cat "$WORK/out")"
echo PASS
