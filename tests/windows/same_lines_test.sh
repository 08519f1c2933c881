#!/usr/bin/env bash
# The same program built for Linux and for Windows (run under wine) must
# print the same lines (a test program's lines end in \r\n on Windows).
#   same_lines_test.sh NATIVE_PROGRAM -- WINE... WINDOWS_PROGRAM
set -euo pipefail
native_program=$1
shift 2
native=$("$native_program")
windows=$("$@" | tr -d '\r')
if [ "$native" == "$windows" ]; then
    echo "$(wc -l <<<"$native") lines alike"
    exit 0
fi
echo "Linux and Windows results differ:" >&2
diff <(echo "$native") <(echo "$windows") | head -20 >&2
exit 1
