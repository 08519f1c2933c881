#!/usr/bin/env bash
# The same arithmetic, natively (x87) and in WebAssembly (under Node.js), must
# print the same lines.
#   ext_chains_test.sh NATIVE_EXT_CHAINS WASM_EXT_CHAINS_JS
set -euo pipefail
native=$("$1")
wasm=$(node "$2")
if [ "$native" == "$wasm" ]; then
    echo "$(wc -l <<<"$native") results alike"
    exit 0
fi
echo "native and WebAssembly results differ:" >&2
diff <(echo "$native") <(echo "$wasm") | head -20 >&2
exit 1
