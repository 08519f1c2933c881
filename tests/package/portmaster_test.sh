#!/usr/bin/env bash
# The PortMaster port as a handheld gets it: unpacked into a ports folder
# whose path has a space, its binary asks for no glibc newer than 2.31 and
# for no library but SDL2 and the C library; the launch script, run the way
# PortMaster runs it, plays the game from its folder with the controller
# mapping and keeps the player's files there; the binary, from its folder
# with the system's fonts hidden, replays the corpus to the native build's
# final screens under qemu-aarch64 with the older root.
#   portmaster_test.sh PORT_ZIP ROOT NATIVE_TARVUNE
set -euo pipefail
ZIP=$(realpath "$1")
ROOT=$(realpath "$2")
NATIVE=$(realpath "$3")
DEMOS=$(realpath "$(dirname "$0")/../demos")
CORPUS_TEST=$(realpath "$(dirname "$0")/corpus_test.sh")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ports="$scratch/my roms/ports"
mkdir -p "$ports"
unzip -q "$ZIP" -d "$ports"
game=$ports/tarvune
[ -x "$ports/Tarvune I.sh" ] && [ -x "$game/tarvune" ] || fail "the zip holds no runnable Tarvune I.sh and tarvune/tarvune"

# What the binary asks of the firmware.
newest=$(aarch64-linux-gnu-objdump -T "$game/tarvune" | grep -o 'GLIBC_[0-9][0-9.]*' | sort -uV | tail -n 1)
printf 'newest glibc symbol version: %s\n' "$newest"
[ "$(printf '%s\n' "$newest" GLIBC_2.31 | sort -V | tail -n 1)" = GLIBC_2.31 ] || fail "needs $newest, above GLIBC_2.31"
needed=$(aarch64-linux-gnu-readelf -d "$game/tarvune" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
echo "libraries: $needed"
[ "$needed" = "ld-linux-aarch64.so.1 libSDL2-2.0.so.0 libc.so.6 libm.so.6 " ] || fail "needs $needed"

# port.json names what the zip holds.
python3 - "$game/port.json" "$ports" <<'PY' || fail "port.json"
import json, os, sys
port = json.load(open(sys.argv[1]))
assert port["version"] == 2 and port["attr"]["title"] == "Tarvune I", port
assert port["attr"]["arch"] == ["aarch64"], port["attr"]["arch"]
for item in port["items"]:
    assert os.path.exists(os.path.join(sys.argv[2], item)), item
PY

# The launch script under a stand-in for PortMaster's control.txt, with and
# without its newer helpers; the game is a stub that tells what it was given.
cp -a "$game" "$scratch/game"
mkdir -p "$scratch/data/PortMaster"
printf '%s\n' '#!/bin/sh' '{ pwd; echo "$*"; echo "$SDL_GAMECONTROLLERCONFIG"; echo "$XDG_DATA_HOME"; echo "$XDG_CONFIG_HOME"; } >ran' \
    'echo played' 'exit 3' >"$game/tarvune"
mapping='03000000de2800000112000001000000,Handheld pad,a:b0,b:b1,back:b6,start:b7,dpup:h0.1,platform:Linux,'
for helpers in none pm_finish; do
    {
        printf 'directory=%q\nCFW_NAME=stand-in\n' "${scratch#/}/my roms"
        printf 'get_controls() { sdl_controllerconfig=%q; }\n' "$mapping"
        [ "$helpers" = none ] ||
            printf '%s\n' 'pm_platform_helper() { echo "helper $1" >>"$GAMEDIR/helpers"; }' \
                'pm_finish() { echo finish >>"$GAMEDIR/helpers"; }'
    } >"$scratch/data/PortMaster/control.txt"
    rm -f "$game/ran" "$game/helpers"
    status=0
    (cd "$scratch" && HOME=$scratch XDG_DATA_HOME=$scratch/data bash "$ports/Tarvune I.sh" >/dev/null 2>&1) || status=$?
    [ "$status" = 3 ] || fail "launch script ($helpers): status $status, not the game's 3"
    want=$(printf '%s\n' "$game" --fullscreen "$mapping" "$game/data" "$game/conf")
    [ "$(cat "$game/ran")" = "$want" ] || fail "launch script ($helpers) ran the game with: $(cat "$game/ran")"
    [ -d "$game/data" ] && [ -d "$game/conf" ] || fail "launch script ($helpers) made no data and conf folders"
    grep -qx played "$game/log.txt" || fail "launch script ($helpers): the game's output is not in log.txt"
    if [ "$helpers" = none ]; then
        [ ! -e "$game/helpers" ] || fail "launch script called helpers control.txt does not have"
    else
        [ "$(cat "$game/helpers")" = "$(printf 'helper %s\nfinish' "$game/tarvune")" ] ||
            fail "launch script's PortMaster helpers: $(cat "$game/helpers")"
    fi
    echo "launch script ($helpers): runs the game from its folder with the mapping, status 3 returned"
done
rm -rf "$game"
mv "$scratch/game" "$game"

# The corpus, from the port's folder, with only the port's fonts to be found.
mkdir "$scratch/empty"
hidden=(sh -c 'mount --bind "$1" /usr/share/consolefonts && mount --bind "$1" /usr/share/hershey-fonts &&
    cd "$2" && shift 2 && exec qemu-aarch64 -L "$0" ./tarvune "$@"' "$ROOT" "$scratch/empty" "$game")
"$CORPUS_TEST" "$DEMOS" "$NATIVE" -- unshare -rm "${hidden[@]}"
