#!/usr/bin/env bash
# --verify --json on the demo corpus, a demo cut short, a tampered one (a
# key changed, its checksum made right) and noise: each gives one JSON
# object with its verdict and its status. With NATIVE (a build of this
# source for this machine), every object must be that build's too.
#   verify_test.sh DEMOS_FOLDER NATIVE|- COMMAND...
set -euo pipefail
DEMOS=$1
NATIVE=$2
shift 2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# fast.demo's first 4000 lines: no end record.
head -n 4000 "$DEMOS/fast.demo" >"$WORK/cut.demo"
# One of fast.demo's arrows turned the other way, its checksum made right.
python3 - "$DEMOS/fast.demo" "$WORK/tampered.demo" <<'PY'
import sys, zlib
lines = open(sys.argv[1]).read().splitlines(keepends=True)
keys = [i for i, line in enumerate(lines) if line.startswith("k ")]
f = lines[keys[len(keys) // 2]].split()
f[4] = {"72": "80", "80": "72", "75": "77", "77": "75"}[f[4]]
lines[keys[len(keys) // 2]] = " ".join(f) + "\n"
body = "".join(lines[:-1])
end = lines[-1].split()
end[4] = "%08x" % zlib.crc32(body.encode())
open(sys.argv[2], "w").write(body + " ".join(end) + "\n")
PY
head -c 4096 /dev/urandom >"$WORK/noise.demo"

# Each case: the file, the status and verdict it must get, and what else
# its object must say (a Python expression over it, `v`).
CASES=(
    "$DEMOS/fast.demo|0|verified|v['games'] == [{'points': 30, 'ticks': 7345}] and v['final_hash'] == '7831c91a01bf52a8'"
    "$DEMOS/refill.demo|0|verified|v['points'] == 25 and v['ticks'] == 5682 and v['lives'] == 0 and v['version'] == 1"
    "$DEMOS/speed_keys.demo|0|verified|len(v['games']) == 2"
    "$DEMOS/quick_esc.demo|0|verified|v['out_of_step'] is None"
    "$WORK/cut.demo|2|cut-short|v['games'][-1]['points'] == 14 and v['out_of_step'] is None"
    "$WORK/tampered.demo|3|out-of-step|v['out_of_step']['tick'] > 0 and 'screen' in v['out_of_step']['what']"
    "$WORK/noise.demo|2|unreadable|'noise.demo' in v['error'] and 'games' not in v"
)
# A name Windows cannot hold, quoted as JSON quotes it: a byte that is no
# UTF-8 becomes U+FFFD.
[ "$NATIVE" = - ] && CASES+=("$WORK/no\"t"$'\xff'".demo|2|unreadable|'no\"t\ufffd.demo: ' in v['error']")

for case in "${CASES[@]}"; do
    IFS='|' read -r file want_status want_verdict also <<<"$case"
    status=0
    "$@" --verify "$file" --json </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
    tr -d '\r' <"$WORK/out" >"$WORK/object"
    echo "$(basename "$file") (status $status): $(cat "$WORK/object")"
    [ "$status" -eq "$want_status" ] || fail "$file: status $status, not $want_status: $(cat "$WORK/err")"
    python3 - "$WORK/object" "$want_status" "$want_verdict" "$also" <<'PY' || fail "$file: the object is not as expected"
import json, sys
text = open(sys.argv[1]).read()
assert text.count("\n") == 1, "not one line"
v = json.loads(text)
assert v["status"] == int(sys.argv[2]) and v["verdict"] == sys.argv[3], v
assert eval(sys.argv[4]), v
PY
    if [ "$NATIVE" != - ]; then
        # The error names the file as each system spells it.
        strip() { python3 -c 'import json,sys; v=json.load(sys.stdin); v.pop("error",None); print(json.dumps(v))'; }
        want=$("$NATIVE" --verify "$file" --json </dev/null 2>/dev/null | strip) || true
        got=$(strip <"$WORK/object")
        [ "$got" = "$want" ] || fail "$file: $got, where the native build says $want"
    fi
done
echo "PASS: ${#CASES[@]} verdicts"
