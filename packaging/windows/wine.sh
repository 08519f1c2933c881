#!/bin/sh
# wine.sh PREFIX PROGRAM [ARG]...: PROGRAM under wine in the wine prefix
# PREFIX (made on first use), without wine's own messages or dialogs, and
# without the menu entries and file types it would add to the user's desktop.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEARCH=win64
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    flock "$prefix" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1' || true
fi
exec wine "$@"
