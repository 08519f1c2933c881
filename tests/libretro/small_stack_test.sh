#!/usr/bin/env bash
# The core's game thread has a stack of its own size, whatever the
# system's default: with glibc's default for new threads cut to 64 KiB
# (ulimit -s), a scripted life whose games are kept (the best ten's replay
# and hashes, some 125 KiB of the game's stack) still runs.
#   small_stack_test.sh RUN CORE SYSTEM_DIR   (RUN: tarvune_retro_run)
set -euo pipefail
run=$1 core=$2 system=$3
saves=$(mktemp -d "${TMPDIR:-/tmp}/tarvune-small-stack.XXXXXX")
trap 'rm -rf "$saves"' EXIT
status=0
out=$(ulimit -s 64 && "$run" "$core" "$system" "$saves") || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the run ended with status $status on a 64 KiB default stack"; exit 1; }
grep -q '^frames 1500$' <<<"$out" || { echo "FAIL: the run stopped short: $out"; exit 1; }
echo "the core ran a life on a 64 KiB default stack"
