# Shared by the end-to-end tests: a private X server, the game in a window
# on it, screenshots and their colours. Source it; needs $TARVUNE (the binary)
# and $WORK (a scratch directory).

e2e_need() {  # e2e_need tool...: skip the test (status 77) when one is missing
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_xvfb() {  # a server on the first free display, its number written to a pipe
    local fifo="$WORK/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local number
    read -r -t 10 number <"$fifo" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$number"
}

# The game in the background, on the test's display, with silent audio; with
# SIGINT as from a terminal (a background job would ignore it).
start_game() {
    SDL_AUDIODRIVER=dummy env --default-signal=INT "$TARVUNE" >"$WORK/stdout" 2>"$WORK/stderr" </dev/null &
    GAME_PID=$!
    WINDOW=$(timeout 10 xdotool search --sync --pid "$GAME_PID" 2>/dev/null | head -n 1) ||
        fail "no window appeared: $(cat "$WORK/stderr")"
    [ -n "$WINDOW" ] || fail "no window appeared: $(cat "$WORK/stderr")"
}

# Waits up to 10 s for the game to end and checks its status.
expect_exit() {  # expect_exit status what
    local waited=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ "$waited" -lt 100 ] || fail "$2: the game is still running after 10 s"
        sleep 0.1
        waited=$((waited + 1))
    done
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=
    [ "$status" -eq "$1" ] || fail "$2: exit status $status, expected $1 (stderr: $(cat "$WORK/stderr"))"
}

shot() {  # shot name: the window as $WORK/name.png
    xwd -id "$WINDOW" -silent >"$WORK/$1.xwd" || fail "no screenshot"
    /usr/bin/convert "xwd:$WORK/$1.xwd" "$WORK/$1.png"
}

colours() {  # colours name x y width height: the colours in a rectangle, one #RRGGBB a line
    /usr/bin/convert "$WORK/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 -format '%c' histogram:info:- |
        grep -o '#[0-9A-F]\{6\}' | sort -u
}

# Ends what the test started; a failed test leaves its screenshots in
# $TARVUNE_SNAPSHOTS.
cleanup() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "${TARVUNE_SNAPSHOTS:-}" ] && compgen -G "$WORK/*.png" >/dev/null; then
        mkdir -p "$TARVUNE_SNAPSHOTS"
        for png in "$WORK"/*.png; do cp "$png" "$TARVUNE_SNAPSHOTS/e2e.$(basename "$0" .sh).$(basename "$png")"; done
    fi
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
