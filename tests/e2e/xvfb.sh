# shellcheck shell=bash
# Shared by the end-to-end tests: a private X server, the game in a window
# on it, screenshots and their colours. Source it; needs $TARVUNE (the binary)
# and $WORK (a scratch directory).

# The best ten that the games played here keep: never the user's own.
export XDG_DATA_HOME="$WORK/data"
# The game's kept settings, the test's own: none at the start, and what the
# test changes is seen by no other.
export XDG_CONFIG_HOME="$WORK/config"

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

# A server on the first free display, its number written to a pipe. It
# never resets when its last client leaves: a client that connects during a
# reset is refused, as a test that opens and closes windows in turn found
# under load.
start_xvfb() {  # start_xvfb [WIDTHxHEIGHT], 1024x768 unless given
    local fifo="$WORK/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$fifo" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local number
    read -r -t 10 number <"$fifo" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$number"
}

# The game in the background, on the test's display, with silent audio; with
# SIGINT as from a terminal (a background job would ignore it).
start_game() {  # start_game [option...]
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} env --default-signal=INT "$TARVUNE" "$@" >"$WORK/stdout" 2>"$WORK/stderr" </dev/null &
    GAME_PID=$!
    find_window
}

find_window() {  # the window of the game started as $GAME_PID, as $WINDOW
    WINDOW=$(timeout 10 xdotool search --sync --pid "$GAME_PID" 2>/dev/null | head -n 1) ||
        fail "no window appeared: $(cat "$WORK/stderr")"
    [ -n "$WINDOW" ] || fail "no window appeared: $(cat "$WORK/stderr")"
}

ends_within() {  # ends_within seconds: whether the game ends that soon
    for ((i = 0; i < $1 * 10; i++)); do
        kill -0 "$GAME_PID" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# ESC during a life ends the game; should a ball have ended the life first,
# its end waits for Space, and the next life's first key is ESC.
escape_ends_game() {  # escape_ends_game seconds what
    xdotool key Escape
    ends_within "$1" || xdotool key space Escape
    expect_exit 0 "$2"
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

# The window's title, whether it holds a pattern, and a wait of up to 5 s
# for it to.
title() { xdotool getwindowname "$WINDOW"; }
titled() { title | grep -q "$1"; }
waits_for_title() {  # waits_for_title what pattern
    for ((i = 0; i < 50; i++)); do
        titled "$2" && return 0
        sleep 0.1
    done
    fail "$1: the title is \"$(title)\""
}

grab() {  # grab name xwd-arguments...: $WORK/name.png
    # A window (or screen) in the middle of being mapped or resized may
    # refuse a moment.
    local name=$1 try
    shift
    for try in 1 2 3 4 5; do
        xwd "$@" -silent >"$WORK/$name.xwd" 2>"$WORK/xwd.err" && break
        [ "$try" -lt 5 ] || fail "no screenshot: $(cat "$WORK/xwd.err")"
        sleep 0.2
    done
    /usr/bin/convert "xwd:$WORK/$name.xwd" "$WORK/$name.png"
}
shot() { grab "$1" -id "$WINDOW"; }  # shot name: the window as $WORK/name.png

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
    set +e
    [ -z "${GAME_PID:-}" ] || kill "$GAME_PID" 2>/dev/null
    [ -z "${WM_PID:-}" ] || kill "$WM_PID" 2>/dev/null
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}

# The colours of screenshots, for the scripts that source this: black,
# white, cyan (the figure, and the keys of the key help) and red (the gift).
# shellcheck disable=SC2034
readonly BLACK='#000000' WHITE='#FFFFFF' CYAN='#55FFFF' RED='#FF5555'

# Checks on a rectangle of a screenshot; each ends with: name x y width height.
only() {  # only colour... -- rectangle: those colours and no other
    local listed=()
    while [ "$1" != -- ]; do
        listed+=("$1")
        shift
    done
    shift
    [ "$(colours "$@")" = "$(printf '%s\n' "${listed[@]}" | sort -u)" ]
}
has() { colours "${@:2}" | grep -qx "$1"; }
expect() {  # expect what check...
    local what=$1
    shift
    "$@" || fail "$what; colours there: $(colours "${@: -5}" | tr '\n' ' ')"
}

# Where the game is, from a screenshot.
title_done() { only "$WHITE" -- "$1" 0 36 640 1; }  # the frame is drawn once the banner is in
life_waiting() { has "$WHITE" "$1" 0 0 160 8; }     # the status line is written

figure_at() {  # figure_at name: where the figure is, the top left corner of the playfield's cyan
    /usr/bin/convert "$WORK/$1.png" -crop 638x427+1+37 +repage -fill black +opaque "$CYAN" -trim \
        -format '%[fx:page.x] %[fx:page.y]' info:
}

heading() {  # heading shot shot: which way the figure went, right, down, left, up or still
    local x0 y0 x1 y1
    read -r x0 y0 <<<"$(figure_at "$1")"
    read -r x1 y1 <<<"$(figure_at "$2")"
    local dx=$((x1 - x0)) dy=$((y1 - y0))
    if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then echo still
    elif [ "${dx#-}" -gt "${dy#-}" ]; then ((dx > 0)) && echo right || echo left
    else ((dy > 0)) && echo down || echo up
    fi
}
after() { went_after xdotool key "$1"; }  # after key: which way the figure heads once the key is read
went_after() {  # went_after command...: which way the figure heads once the command's keys are read
    "$@"
    sleep 0.3
    shot before
    sleep 0.4
    shot after
    heading before after
}
hold() {  # hold key seconds: the key held down that long
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
life_over() { ! only "$BLACK" -- "$1" 272 27 140 8; }  # "Press Space bar !" stands above the frame
# "Play again(Y/N)?" in the middle of a playfield with no figure in it.
play_again() { has "$WHITE" "$1" 256 232 128 8 && ! has "$CYAN" "$1" 1 37 638 427; }

# Tries `steer` until it holds, up to eight times; it says what the figure
# did in $STEERED. A ball may end the life on the way, a laughing face hold
# the figure still for 3 s, a wall or a corner stop it, or a key come before
# the life reads keys: between tries Space ends
# a life's end, and `answer` is pressed, whatever the game is at, for Y should
# three lives have gone (at a life's first key it starts the life; during a
# life it does no harm). Should the game have ended meanwhile (a switch's
# long press answering N), it must have ended well, and `again` starts
# another.
steer_until() {  # steer_until what steer answer [again]
    local try
    for ((try = 1; ; try++)); do
        "$2" && return 0
        [ "$try" -lt 8 ] || fail "$1 $STEERED"
        if [ -n "${4:-}" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            expect_exit 0 "the game ended while it was steered"
            "$4"
            continue
        fi
        shot now
        if life_over now; then
            xdotool key space
            sleep 0.5
        fi
        xdotool key "$3"
        sleep 0.5
    done
}

# Waits up to `seconds` for `check` to hold on a fresh screenshot `name`.
wait_for() {  # wait_for what seconds name check...
    local what=$1 tenths=$(($2 * 10)) name=$3
    shift 3
    for ((i = 0; i < tenths; i++)); do
        shot "$name"
        "$@" "$name" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.1
    done
    fail "no $what after $((tenths / 10)) s"
}

# A small window manager on the test's display, for tests that need one;
# waits until it manages windows: once its desktops are set up (the work area
# is known), a little after it first announces itself.
start_openbox() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for ((i = 0; i < 100; i++)); do
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

# Waits up to 15 s for the game's window to be on the screen: under a window
# manager it is mapped a moment after it appears (longer in the sanitizer
# build on a busy machine).
wait_viewable() {
    for ((i = 0; i < 150; i++)); do
        xwininfo -id "$WINDOW" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
        sleep 0.1
    done
    fail "the window never showed"
}

root_shot() { grab "$1" -root; }  # root_shot name: the whole screen as $WORK/name.png

# The pixels of a rectangle, to compare two screenshots.
digest() {  # digest name x y width height
    /usr/bin/convert "$WORK/$1.png" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum
}
