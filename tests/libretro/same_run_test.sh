#!/usr/bin/env bash
# The same scripted run of the core, frame for frame and sample for sample,
# in two processes; and, when another build's run is given, in that build
# too (another processor's, another system's).
#   same_run_test.sh RUN... [-- OTHER_RUN...]   (each a command line of tarvune_retro_run)
set -euo pipefail  # (output from wine ends its lines with CR LF: compared without)
run=() other=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do run+=("$1"); shift; done
[ $# -gt 0 ] && shift && other=("$@")
first=$("${run[@]}" | tr -d "\r")
second=$("${run[@]}" | tr -d "\r")
echo "$first"
[ "$first" = "$second" ] || { echo "FAIL: a second process ran otherwise:"; echo "$second"; exit 1; }
if [ ${#other[@]} -gt 0 ]; then
    theirs=$("${other[@]}" | tr -d "\r")
    [ "$first" = "$theirs" ] || { echo "FAIL: the other build ran otherwise:"; echo "$theirs"; exit 1; }
    echo "the other build agrees"
fi
