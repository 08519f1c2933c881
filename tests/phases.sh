# shellcheck shell=bash
# The test command's scheduler, sourced by tarvune.sh. Phase NAME is the
# function test_NAME, titled in TEST_PHASES; the phases of a run start side
# by side, each writing to build-logs/NAME.log, and each is reported as it
# ends, with its time, then all in a table. The run gives its programs a
# temporary folder and desktop folders (XDG_*) of its own, and fails if
# anything is left in that temporary folder or new in $HOME but the caches
# it names.

# phase_title NAME: its line of TEST_PHASES, without the name.
phase_title() {
    local line
    for line in "${TEST_PHASES[@]}"; do
        [ "${line%% *}" = "$1" ] && { echo "${line#* }" | sed 's/^ *//'; return 0; }
    done
    return 1
}

in_run() { [[ " ${RUN_PHASES[*]} " == *" $1 "* ]]; }

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

# step WHAT: a line in the phase's log saying what starts, and when in the run.
step() { echo ">> $(minutes $(($(date +%s) - RUN_START))) $*"; }

# run_status COMMAND...: COMMAND in a subshell that stops at its first
# failure; its status in $status.
run_status() {
    set +e
    (
        set -e
        "$@"
    )
    status=$?
    set -e
}

# once STEP COMMAND...: a build that several phases need runs once a run, in
# the phase that asks first; the others wait for it and share its result.
once() {
    local step=$1 fd
    shift
    exec {fd}>"$RUN_STATE/$step.lock"
    flock "$fd"
    if [ -f "$RUN_STATE/$step.status" ]; then
        status=$(cat "$RUN_STATE/$step.status")
        [ "$status" -eq 0 ] || echo "FAIL: the $step build failed, in the phase that ran it" >&2
    else
        run_status "$@"
        echo "$status" >"$RUN_STATE/$step.status"
    fi
    exec {fd}>&-
    return "$status"
}

# with_tests_lock COMMAND...: the builds' runs of the tests that time real
# windows and sound take turns.
with_tests_lock() {
    local fd
    exec {fd}>"$RUN_STATE/tests.lock"
    flock "$fd"
    run_status "$@"
    exec {fd}>&-
    return "$status"
}

# in_background COMMAND...: COMMAND at a low priority, on the cores the
# native build and the timed tests leave: a build's 17 jobs at nice 5 weigh
# less than 6 tests, and on a machine others load too they do not starve.
in_background() {
    (
        renice -n 5 -p "$BASHPID" >/dev/null
        "$@"
    )
}

# build_turn NAME: the builds that nothing waits for yet go one at a time,
# in the order of BUILD_TURNS; this waits for the earlier ones of the run,
# each ended by `built NAME` or by the end of its phase.
build_turn() {
    local p
    for p in "${BUILD_TURNS[@]}"; do
        [ "$p" = "$1" ] && break
        in_run "$p" || continue
        until [ -e "$RUN_STATE/$p.built" ]; do sleep 1; done
    done
    step "the $1 build's turn"
}
built() { : >"$RUN_STATE/$1.built"; }

# What $HOME holds, but the named caches and the folders that hold them.
# Its desktop folders (~/.config, ~/.cache, ...) are the run's own, and what
# another program on the machine makes there meanwhile is not the run's.
home_listing() {
    local entry cache keep
    find "$HOME" -mindepth 1 -maxdepth 1 | sort | while IFS= read -r entry; do
        keep=yes
        for cache in "${RUN_CACHES[@]}"; do
            [[ "$cache/" == "$entry/"* ]] && keep=
        done
        [ -z "$keep" ] || echo "$entry"
    done
}

# The run's own folder: locks and marks, the temporary folder its programs
# get, and their desktop folders, where they keep settings, caches and
# sockets (Chromium's crash reports, Mesa's shaders, PulseAudio's runtime
# files): none of the user's, and none left after the run.
start_run() {
    RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tarvune-test.XXXXXX")
    RUN_STATE=$RUN_DIR/marks
    mkdir "$RUN_STATE" "$RUN_DIR"/{tmp,config,cache,data,state,runtime}
    export TARVUNE_CACHE=${TARVUNE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvune}
    RUN_CACHES=("$TARVUNE_CACHE" "${npm_config_cache:-$HOME/.npm}")
    HOME_BEFORE=$(home_listing)
    export TMPDIR=$RUN_DIR/tmp XDG_CONFIG_HOME=$RUN_DIR/config XDG_CACHE_HOME=$RUN_DIR/cache \
        XDG_DATA_HOME=$RUN_DIR/data XDG_STATE_HOME=$RUN_DIR/state XDG_RUNTIME_DIR=$RUN_DIR/runtime
    mkdir -p build-logs
}

# Fails, saying what, if the run left files in its temporary folder or
# anything new in $HOME; then removes the run's folder.
nothing_left_behind() {
    local left new
    left=$(cd "$TMPDIR" && find . -mindepth 1 -maxdepth 2 | sed 's|^\./|  |')
    new=$(comm -13 <(echo "$HOME_BEFORE") <(home_listing) | sed 's/^/  /')
    rm -rf "$RUN_DIR"
    [ -n "$left" ] && printf 'FAIL: left in the temporary folder:\n%s\n' "$left"
    [ -n "$new" ] && printf 'FAIL: new in %s:\n%s\n' "$HOME" "$new"
    [ -z "$left$new" ]
}

# report NUMBER NAME STATUS SECONDS: the line a phase ends with, then its
# log when it failed, or in CI (but apt's, whose warnings apt_said gives).
report() {
    local result=passed
    [ "$3" -eq 0 ] || result="FAILED (status $3)"
    echo "== $1/$COUNT $(phase_title "$2"): $result in $(minutes "$4"), at $(minutes $(($(date +%s) - RUN_START))) (build-logs/$2.log)"
    if [ "$3" -ne 0 ] || { [ "${CI:-}" = true ] && [ "$2" != packages ]; }; then
        cat "build-logs/$2.log"
        echo "== end of $1/$COUNT $(phase_title "$2" | sed 's/:.*//')"
    fi
}

# run_phases PACKAGES_COMMAND NAME...: the packages first, then the phases
# side by side, a table of them at the end; fails if any phase failed.
run_phases() {
    local install=$1 name pid line n=0 failed=() done_count=0 last_beat
    shift
    RUN_PHASES=("$@")
    COUNT=$(($# + 1))
    RUN_START=$(date +%s)
    start_run
    declare -A pid_of=() number_of=() begun=() took=() result=()
    echo "== 1/$COUNT Packages: what the tests need, from Debian"
    run_status "$install" >build-logs/packages.log 2>&1
    took[packages]=$(($(date +%s) - RUN_START))
    result[packages]=$status
    report 1 packages "$status" "${took[packages]}"
    apt_said build-logs/packages.log
    if [ "$status" -ne 0 ]; then
        rm -rf "$RUN_DIR"
        return 1
    fi
    trap 'for pid in "${pid_of[@]}"; do kill -- -"$pid" 2>/dev/null; done; rm -rf "$RUN_DIR"; exit 130' INT TERM
    set -m  # each phase in a process group of its own, to be stopped whole
    for name in "$@"; do
        n=$((n + 1))
        number_of[$name]=$((n + 1))
        begun[$name]=$(date +%s)
        {
            set +e
            (
                set -e
                "test_$name"
            ) </dev/null
            echo "$? $(date +%s)" >"$RUN_STATE/$name.done"
            built "$name"
        } >"build-logs/$name.log" 2>&1 &
        pid_of[$name]=$!
        echo "== $((n + 1))/$COUNT $(phase_title "$name"): started"
    done
    set +m
    last_beat=$(date +%s)
    while [ "$done_count" -lt $# ]; do
        sleep 1
        for name in "$@"; do
            [ -z "${result[$name]:-}" ] && [ -f "$RUN_STATE/$name.done" ] || continue
            read -r status line <"$RUN_STATE/$name.done"
            wait "${pid_of[$name]}" || true
            unset "pid_of[$name]"
            result[$name]=$status
            took[$name]=$((line - ${begun[$name]}))
            done_count=$((done_count + 1))
            [ "$status" -eq 0 ] || failed+=("$name")
            report "${number_of[$name]}" "$name" "$status" "${took[$name]}"
            last_beat=$(date +%s)
        done
        if [ $(($(date +%s) - last_beat)) -ge 60 ] && [ "$done_count" -lt $# ]; then
            last_beat=$(date +%s)
            echo "   at $(minutes $((last_beat - RUN_START))): running $(for name in "$@"; do
                [ -n "${result[$name]:-}" ] || printf '%s ' "$name"
            done)"
        fi
    done
    trap - INT TERM
    local left=0
    nothing_left_behind || left=1
    local width=46
    for name in packages "$@"; do
        line="${number_of[$name]:-1}/$COUNT $(phase_title "$name")"
        [ "${#line}" -le "$width" ] || width=${#line}
    done
    echo "== Summary"
    printf "  %-${width}s %-7s %5s\n" phase result time
    for name in packages "$@"; do
        printf "  %-${width}s %-7s %5s\n" "${number_of[$name]:-1}/$COUNT $(phase_title "$name")" \
            "$(passed "${result[$name]}")" "$(minutes "${took[$name]}")"
    done
    printf "  %-${width}s %-7s\n" "nothing left outside the clone but the caches" "$(passed "$left")"
    echo "  total $(minutes $(($(date +%s) - RUN_START)))"
    [ "${#failed[@]}" -eq 0 ] || echo "FAIL: ${failed[*]}"
    [ "${#failed[@]}" -eq 0 ] && [ "$left" -eq 0 ]
}

passed() { if [ "$1" -eq 0 ]; then echo passed; else echo FAILED; fi; }

# apt_said LOG: apt's warnings and errors in LOG, each once.
apt_said() {
    local said
    said=$(grep -E '^(W|E): ' "$1" | sort -u) || true
    [ -z "$said" ] || printf 'apt said:\n%s\n' "$said"
}
