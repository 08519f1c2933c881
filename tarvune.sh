#!/usr/bin/env bash
# Set up, build and start the game, or run the whole test suite.
#   ./tarvune.sh play    install what is missing, build, play
#   ./tarvune.sh test    install what is missing, build, run every test
#                        (a normal build, then an ASan + UBSan build)
set -euo pipefail
cd "$(dirname "$0")"

PLAY_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev zlib1g-dev console-setup-linux hershey-fonts-data)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils openbox imagemagick libx11-dev clang-format)

missing() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

install() {
    local need
    need=$(missing "$@")
    [ -z "$need" ] && return 0
    # shellcheck disable=SC2086
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $need
    elif command -v sudo >/dev/null 2>&1; then
        sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q $need
    else
        echo "These Debian packages are missing. Install them as root, then run this again:" >&2
        echo "  apt-get install $need" >&2
        exit 1
    fi
}

check_format() {  # every C and C++ file as .clang-format has it
    git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

build() {  # build <dir> [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}

case "${1:-}" in
play)
    install "${PLAY_PACKAGES[@]}"
    build build -DTARVUNE_TESTS=OFF -DTARVUNE_BENCH=OFF
    exec ./build/tarvune
    ;;
test)
    install "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    check_format
    build build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    build build-sanitize -DTARVUNE_SANITIZE=ON -DTARVUNE_BENCH=OFF
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: $0 play | test" >&2
    exit 2
    ;;
esac
