#!/usr/bin/env bash
# Every GoogleTest suite is named after its file, so that `ctest -R
# '^BallsTick\.'` finds the tests of tests/balls_tick_test.cpp: a suite's
# name starts with the file's name in CamelCase, or with its folder's and
# then the file's (tests/sdl/keys_test.cpp holds SdlKeys.*).
#   suite_names_test.sh TESTS_DIR
set -euo pipefail
camel() { sed -E 's/(^|_)([a-z0-9])/\U\2/g' <<<"$1"; }
wrong=0
while IFS= read -r -d '' file; do
    name=$(camel "$(basename "$file" _test.cpp)")
    folder=$(camel "$(basename "$(dirname "$file")")")
    for suite in $(grep -oE '^TEST(_F|_P)?\([A-Za-z0-9_]+' "$file" | sed 's/.*(//' | sort -u); do
        case $suite in
        "$name"* | "$folder$name"*) ;;
        *)
            echo "FAIL: $file holds $suite.*, which is not named after it" >&2
            wrong=1
            ;;
        esac
    done
done < <(find "$1" -name '*_test.cpp' -print0)
exit "$wrong"
