#!/usr/bin/env bash
# Set up, build and start the game, or run the whole test suite.
#   ./tarvune.sh play [OPTION]...
#                        install what is missing, build, play: the options
#                        go to the game (./tarvune.sh play --help lists them)
#   ./tarvune.sh web [PORT]  install what is missing, build the page and serve
#                        it on http://127.0.0.1:PORT/ (8000 unless given)
#   ./tarvune.sh web --zip   the page as a game site takes it:
#                        build-web/tarvune-VERSION-web.zip, index.html at its root
#   ./tarvune.sh test    install what is missing, then every phase of the
#                        tests below, side by side where they can be: about
#                        five to six minutes on 15 cores, 3.2 GB of Debian
#                        packages the first time (wine, Chromium, qemu, mingw,
#                        emscripten among them) and 2.4 GB of build folders.
#                        Each phase's output goes to build-logs/PHASE.log and
#                        is shown when it fails (in CI, CI=true, always); a
#                        table of the phases ends it. It fails if it left
#                        anything outside the clone but its caches
#                        (~/.cache/tarvune and npm's)
#   ./tarvune.sh test PHASE...
#                        those phases only (with the builds they need)
#   ./tarvune.sh test --quick
#                        the format step, the native build, its unit and
#                        layer tests: about a minute, seconds once built
#   ./tarvune.sh package [--arch arm64]
#                        build the Debian package only, for this machine
#                        (build-package/) or for arm64 (build-package-arm64/)
#   ./tarvune.sh windows install what is missing, build SDL2 for Windows from
#                        Debian's source package (once per version, kept in
#                        ~/.cache/tarvune), then the game for 64-bit Windows:
#                        build-windows/tarvune-VERSION-windows-x64.zip
#   ./tarvune.sh libretro [arm64 | windows]
#                        install what is missing, build the libretro core for
#                        this machine, for arm64 or for 64-bit Windows:
#                        build-libretro[-arm64|-windows]/libretro/ holds the
#                        core, its .info and the fonts for RetroArch's system
#                        folder (see docs/libretro.md)
#   ./tarvune.sh portmaster [test]
#                        install what is missing, build the PortMaster port
#                        for aarch64 handhelds against Debian 11's arm64 root
#                        (fetched once into build-bullseye-root):
#                        build-portmaster/tarvune-VERSION-portmaster-aarch64.zip
#                        and its folder build-portmaster/port/; with test,
#                        its unit tests, launch script and corpus under
#                        qemu-aarch64 (about two minutes)
#   ./tarvune.sh release every artefact of the last commit, each built from a
#                        clean copy of it, into dist/ as tarvune-VERSION-KIND.EXT
#                        with SHA256SUMS and a README (see docs/packaging.md)
#   ./tarvune.sh bench   a release build, then the benchmark table (bench/run.sh)
#   ./tarvune.sh fuzz [SECONDS]
#                        build the fuzz targets with clang and run each for
#                        SECONDS (300 unless given), from the checked-in corpus
#   ./tarvune.sh --help  this text, and the test phases
# Each command has its build folders of its own and sets every option it
# relies on.
set -euo pipefail
shopt -s inherit_errexit  # a step that fails inside $(...) fails the command too
cd "$(dirname "$0")"

# The one list of the Debian packages the game needs.
PLAY_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev zlib1g-dev console-setup-linux hershey-fonts-data)
TEST_PACKAGES=(libgtest-dev console-data libbenchmark-dev xvfb xdotool x11-apps x11-utils openbox imagemagick librsvg2-bin libx11-dev libxdamage-dev libxtst-dev clang-format
    shellcheck chromium pulseaudio pulseaudio-utils strace retroarch dbus-daemon zip unzip)
WEB_PACKAGES=(cmake ninja-build emscripten console-setup-linux hershey-fonts-data zip)
FUZZ_PACKAGES=(clang libclang-rt-dev)
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream appstream-util man-db)
ARM64_PACKAGES=(dpkg-dev g++-aarch64-linux-gnu qemu-user debian-archive-keyring)
FLATPAK_PACKAGES=(flatpak-builder)
# The port builds with clang against Debian 11's arm64 root.
PORTMASTER_PACKAGES=(clang lld llvm binutils-aarch64-linux-gnu qemu-user debian-archive-keyring zip unzip python3 xvfb
    xdotool x11-apps x11-utils imagemagick)
# The libretro core's API header; RetroArch itself runs the core in the tests.
LIBRETRO_PACKAGES=(retroarch-dev)
# wine runs the build's own tools (the icon) and the Windows tests.
WINDOWS_PACKAGES=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 zip unzip
    console-setup-linux hershey-fonts-data googletest debian-archive-keyring)

missing() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Another apt (unattended upgrades after boot) may hold dpkg's lock for
# minutes: install waits for it. apt-get update has no such wait for the
# package lists' lock, so it is tried again for as long.
APT=(apt-get -o DPkg::Lock::Timeout=900)
apt_update() {
    local log status tries
    log=$(mktemp)
    for ((tries = 90; ; tries--)); do
        status=0
        as_root "${APT[@]}" update -q 2>"$log" || status=$?
        [ "$status" -ne 0 ] && [ "$tries" -gt 1 ] && grep -q 'Could not get lock' "$log" || break
        sleep 10
    done
    cat "$log" >&2
    rm -f "$log"
    return "$status"
}

install() {
    local need
    need=$(missing "$@")
    [ -z "$need" ] && return 0
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "These Debian packages are missing. Install them as root, then run this again:" >&2
        echo "  apt-get install $need" >&2
        exit 1
    fi
    apt_update
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive "${APT[@]}" install -y -q ${APT_INSTALL_OPTIONS:-} $need
}

# Without what they recommend: qemu-user would register itself as the runner
# of every foreign binary (qemu-user-binfmt), flatpak-builder bring desktop portals.
install_bare() { APT_INSTALL_OPTIONS=--no-install-recommends install "$@"; }

# Every C and C++ file as .clang-format has it, every shell script clean
# under shellcheck, and every test suite named after its file.
check_format() {
    git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    git ls-files -z '*.sh' .ci/run | xargs -0 -P "$(nproc)" -n 2 shellcheck -S warning
    tests/suite_names_test.sh tests
}

# Node.js and npm may come from elsewhere than Debian: install them only when missing.
node_packages() {
    command -v node >/dev/null 2>&1 || echo nodejs
    command -v npm >/dev/null 2>&1 || echo npm
}

build_page() {  # the page: the emscripten build, in build-web
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
    cmake --build build-web
}

# The game's version, as the build has it.
version() { sed -n 's/^project(tarvune VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }

# The page built in build-web, zipped for a game site, and its name printed.
page_zip() {
    local zip
    zip=build-web/tarvune-$(version)-web.zip
    [ -f build-web/page/index.html ] || { echo "build-web/page holds no index.html" >&2; exit 1; }
    packaging/zip.sh build-web/page "$zip" "$(source_date_epoch)"
    echo "$PWD/$zip"
}

# Every artefact of the last commit into dist/, each built by this script's
# own command in a clean copy of that commit (build-release/src), named as
# packaging/release.sh names them, with SHA256SUMS and a README.
release() {
    local commit version epoch src=build-release/src dist=$PWD/dist r=packaging/release.sh
    commit=$(git rev-parse HEAD)
    version=$(version)
    epoch=$(source_date_epoch)
    [ -z "$(git status --porcelain)" ] ||
        echo "Uncommitted changes are left out: the release is of commit $commit." >&2
    rm -rf build-release "$dist"
    mkdir -p "$src"
    git archive "$commit" | tar -x -C "$src"
    (
        cd "$src"
        export SOURCE_DATE_EPOCH=$epoch  # a copy is no git checkout: the commit's time given
        ./tarvune.sh package
        ./tarvune.sh package --arch arm64
        ./tarvune.sh windows
        ./tarvune.sh web --zip
        ./tarvune.sh libretro
        ./tarvune.sh libretro arm64
        ./tarvune.sh libretro windows
        ./tarvune.sh portmaster
    ) >&2
    $r place "$dist" "$version" debian-amd64 "$src"/build-package/tarvune_*_amd64.deb
    $r place "$dist" "$version" debian-arm64 "$src"/build-package-arm64/tarvune_*_arm64.deb
    $r place "$dist" "$version" windows-x64 "$src/build-windows/tarvune-$version-windows-x64.zip"
    $r place "$dist" "$version" web "$src/build-web/tarvune-$version-web.zip"
    $r pack "$dist" "$version" libretro-linux-amd64 "$src/build-libretro/libretro" "$epoch"
    $r pack "$dist" "$version" libretro-linux-arm64 "$src/build-libretro-arm64/libretro" "$epoch"
    $r pack "$dist" "$version" libretro-windows-x64 "$src/build-libretro-windows/libretro" "$epoch"
    $r place "$dist" "$version" portmaster-aarch64 "$src/build-portmaster/tarvune-$version-portmaster-aarch64.zip"
    $r place "$dist" "$version" flatpak "packaging/$(sed -n 's/^set(TARVUNE_APP_ID \(.*\))$/\1/p' CMakeLists.txt).yml"
    git archive --format=tar --prefix="tarvune-$version/" "$commit" | gzip -n -9 >"$dist/tarvune-$version-source.tar.gz"
    $r sums "$dist" "$version" "$commit"
    cat "$dist/README"
}

# The page and its tests' playwright-core, from the lock file, into tests/web/node_modules.
page_for_tests() {
    build_page
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
}

# The normal build with the tests and the benchmarks, and the page's tests.
# Any web address for the screenshots: the metainfo's markup is what is checked.
native_build() {
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVUNE_SANITIZE=OFF -DTARVUNE_TESTS=ON -DTARVUNE_BENCH=ON \
        -DTARVUNE_WEB_BUILD="$PWD/build-web" -DTARVUNE_SCREENSHOTS_URL=https://screenshots.tarvune.invalid \
        -DTARVUNE_LIBRETRO=ON
}

build() {  # build <dir> [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}

# unit_tests DIR: every test of a build; finding none is a failure. Those
# that time real windows and sound (label timed) come first, one at a time,
# and in the test command in turns with the other builds' timed tests
# (with_tests_lock), so that no two such runs load the machine at once; then
# the others, side by side.
unit_tests() {
    local failed=0 status  # with_tests_lock's status is its own
    if ctest --test-dir "$1" --show-only --label-regex '^timed$' | grep -q '^Total Tests: [1-9]'; then
        with_tests_lock timed_tests "$1" || failed=$?
    fi
    step "$1: the tests but the timed ones"
    ctest --test-dir "$1" --label-exclude '^timed$' --output-on-failure --no-tests=error -j "$(nproc)" || failed=$?
    return "$failed"
}
timed_tests() {  # timed_tests DIR: the tests that time real windows and sound, one at a time
    step "$1: the timed tests"
    ctest --test-dir "$1" --label-regex '^timed$' --output-on-failure
}

flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }  # Debian's build flags

# The last commit's time stamps every file of the package, so that one source
# gives one package byte for byte; outside a git checkout, the caller's
# SOURCE_DATE_EPOCH or the changelog's date.
source_date_epoch() {
    git log -1 --format=%ct 2>/dev/null ||
        echo "${SOURCE_DATE_EPOCH:-$(date -d "$(sed -n 's/^ -- .*>  //p' data/changelog.in | head -n 1)" +%s)}"
}

# Builds the .deb in DIR, for this machine or for arm64 (cross-built with
# Debian's aarch64 toolchain against Debian's arm64 packages, fetched into
# build-arm64-root), with Debian's hardening flags and no path of the
# checkout or the build folder in the binary, and prints its name (the
# build's output goes to stderr).
package() {  # package DIR [arm64]
    local dir=$1 arch=${2:-} map cross=() targets=() depends=()
    map="-ffile-prefix-map=$PWD=. -ffile-prefix-map=$PWD/$dir=build"
    SOURCE_DATE_EPOCH=$(source_date_epoch)
    export SOURCE_DATE_EPOCH
    if [ -n "$arch" ]; then
        local -x DEB_HOST_ARCH=$arch  # dpkg-buildflags: the flags for arm64
        packaging/arm64-root.sh build-arm64-root >&2
        # The tests are configured too, for arm64_tests; only the game is built here.
        cross=(-DCMAKE_TOOLCHAIN_FILE=packaging/aarch64.cmake -DTARVUNE_ARM64_ROOT="$PWD/build-arm64-root/root"
            -DTARVUNE_TESTS=ON)
        targets=(--target tarvune tarvune_icons tarvune_data)
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DTARVUNE_SANITIZE=OFF \
        -DTARVUNE_TESTS=OFF -DTARVUNE_BENCH=OFF -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS) $map" \
        -DCMAKE_C_FLAGS="$(flag CPPFLAGS) $(flag CFLAGS) $map" -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
        "${cross[@]}" >&2
    cmake --build "$dir" "${targets[@]}" >&2
    [ -z "$arch" ] || depends=(-D TARVUNE_LIBRARY_DEPENDS="$(packaging/cross-depends.sh build-arm64-root "$dir/tarvune")")
    rm -f "$dir"/tarvune_*.deb
    (cd "$dir" && umask 022 && cpack -G DEB "${depends[@]}" >&2)
    ls "$dir"/tarvune_*.deb
}

# The Windows build in $1, with SDL2 for mingw from the cache (built there
# when missing); the other arguments are cmake options.
windows_build() {
    local dir=$1 sdl2
    shift
    sdl2=$(windows_sdl2)
    build "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/packaging/windows/toolchain.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSDL2_DIR="$sdl2/lib/cmake/SDL2" -DTARVUNE_SDL2_LICENCE="$sdl2/share/licenses/SDL2/copyright" "$@"
    wine_done "$dir/wine"
}

# Ends the wine server of prefix $1 and removes the folder of its socket,
# which wine makes in the temporary folder (named in the prefix's file
# wineserver) and leaves there.
wine_done() {
    local dir
    WINEPREFIX=$1 wineserver -k 2>/dev/null || true
    WINEPREFIX=$1 wineserver -w 2>/dev/null || true
    dir=$(cat "$1/wineserver" 2>/dev/null) || return 0
    if [[ "$dir" =~ ^wine-[[:alnum:]]+$ ]]; then rm -rf "${TMPDIR:-/tmp}/${dir:?}"; fi
    rm -f "$1/wineserver"
}
windows_sdl2() { packaging/windows/sdl2.sh "${TARVUNE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvune}"; }

# The libretro core alone, in DIR/libretro, stripped; the other arguments are
# cmake options. With tests, the test frontend is built too and runs the
# core's tests there (the cross builds' under their emulator).
libretro_build() {  # libretro_build DIR [cmake options...]
    local dir=$1 targets=(tarvune_libretro)
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVUNE_LIBRETRO=ON -DTARVUNE_TESTS=OFF -DTARVUNE_BENCH=OFF \
        -DTARVUNE_SANITIZE=OFF -DCMAKE_SHARED_LINKER_FLAGS=-s "$@" >/dev/null
    grep -q '^TARVUNE_TESTS:BOOL=ON' "$dir/CMakeCache.txt" && targets+=(tarvune_libretro_tests tarvune_retro_run)
    cmake --build "$dir" --target "${targets[@]}" >&2
    echo "$PWD/$dir/libretro"
}
# The arm64 core and its tests under qemu, its run against the native core's.
# shellcheck disable=SC2120 # the test command's options come through in_background
libretro_arm64() {  # libretro_arm64 [cmake options...]
    packaging/arm64-root.sh build-arm64-root >&2
    libretro_build build-libretro-arm64 -DCMAKE_TOOLCHAIN_FILE=packaging/aarch64.cmake \
        -DTARVUNE_ARM64_ROOT="$PWD/build-arm64-root/root" "$@"
}

# The Windows build's tests under wine, on a wine server kept running
# meanwhile (a program then starts in a tenth of the time).
windows_tests() {
    local prefix=$PWD/$1/wine
    # The build made the prefix, and its server may still be there for a
    # moment: a persistent one takes its place. wine's own services start
    # before the tests, so that none holds a test's output open.
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix wineserver -p
    packaging/windows/wine.sh "$prefix" cmd /c exit >/dev/null 2>&1
    local status=0 left
    unit_tests "$1" || status=$?
    wine_done "$prefix"
    # Every test removes its files on Windows too.
    left=$(find "$prefix"/drive_c/users/*/Temp -mindepth 1 -maxdepth 1 2>/dev/null) || true
    if [ -n "$left" ]; then
        printf 'FAIL: left in the Windows temporary folder:\n%s\n' "$left" >&2
        status=1
    fi
    return $status
}

# lintian, with its temporary files (it leaves mldbm-* behind) in a folder
# removed after it.
lintian_checks() {
    local scratch status=0
    scratch=$(mktemp -d)
    TMPDIR=$scratch lintian --fail-on error "$@" || status=$?
    rm -rf "$scratch"
    return "$status"
}

# The arm64 package's build folder, with its unit tests built: lintian on
# its package, its unit tests under qemu-aarch64, then the demo corpus
# replayed by its --timedemo, whose final screens must be the native build's.
arm64_tests() {  # arm64_tests DIR NATIVE_TARVUNE
    lintian_checks "$1"/tarvune_*_arm64.deb
    ctest --test-dir "$1" --label-regex '^unit$' --output-on-failure --no-tests=error -j "$(nproc)"
    tests/package/corpus_test.sh tests/demos "$2" -- qemu-aarch64 -L build-arm64-root/root "$1/tarvune"
}

# The PortMaster port in build-portmaster, with Debian's hardening flags for
# arm64 and no path of the checkout or the build folder in the binary, its
# zip stamped with the last commit's time; its tests are configured too, for
# portmaster_tests. Prints the zip's name.
portmaster_build() {
    local map="-ffile-prefix-map=$PWD=. -ffile-prefix-map=$PWD/build-portmaster=build"
    local -x DEB_HOST_ARCH=arm64  # dpkg-buildflags: the flags for arm64
    local -x SOURCE_DATE_EPOCH
    SOURCE_DATE_EPOCH=$(source_date_epoch)
    umask 022
    packaging/arm64-root.sh build-bullseye-root bullseye >&2
    cmake -S . -B build-portmaster -G Ninja -DCMAKE_TOOLCHAIN_FILE=packaging/portmaster/toolchain.cmake \
        -DTARVUNE_ARM64_ROOT="$PWD/build-bullseye-root/root" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVUNE_SANITIZE=OFF \
        -DTARVUNE_TESTS=ON -DTARVUNE_BENCH=OFF -DZLIB_USE_STATIC_LIBS=ON \
        -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS) $map" -DCMAKE_C_FLAGS="$(flag CPPFLAGS) $(flag CFLAGS) $map" \
        -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >&2
    cmake --build build-portmaster --target tarvune_port >&2
    ls "$PWD"/build-portmaster/tarvune-*-portmaster-aarch64.zip
}
# The port's unit tests under qemu-aarch64 with the older root, then the
# zip as a handheld gets it (tests/package/portmaster_test.sh) against the
# native binary NATIVE_TARVUNE, and played on a 640x480 screen.
portmaster_tests() {  # portmaster_tests ZIP NATIVE_TARVUNE
    cmake --build build-portmaster --target tarvune_tests tarvune_program_tests >&2
    ctest --test-dir build-portmaster --label-regex '^unit$' --output-on-failure --no-tests=error -j "$(nproc)"
    tests/package/portmaster_test.sh "$1" build-bullseye-root/root "$2"
    tests/package/portmaster_play_test.sh "$1" build-bullseye-root/root
}

# The fuzz targets for libFuzzer, in build-fuzz.
fuzz_build() {
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVUNE_FUZZ=ON -DTARVUNE_SANITIZE=OFF -DTARVUNE_TESTS=OFF \
        -DTARVUNE_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target fuzz_targets
}

# Each target for $1 seconds: new inputs go to build-fuzz/corpus/<name>,
# anything that fails to build-fuzz/crashes/.
fuzz() {
    mkdir -p build-fuzz/crashes
    for target in build-fuzz/tests/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        local name=${target##*/fuzz_}
        mkdir -p "build-fuzz/corpus/$name"
        echo "== $name, $1 s"
        "$target" -max_total_time="$1" -max_len=16384 -print_final_stats=1 -close_fd_mask=3 \
            -artifact_prefix="build-fuzz/crashes/$name-" "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" 2>&1 |
            grep -E '^(stat::|#[0-9]+ +DONE|==[0-9]+==|SUMMARY)'
    done
}

# The test command's phases, in their order: the name that chooses one
# (./tarvune.sh test NAME...), and its title. Each is the function test_NAME;
# the packages come first, then the others start side by side.
TEST_PHASES=(
    "packages  Packages: what the tests need, from Debian"
    "format    Format: clang-format, shellcheck, the suites' names"
    "unit      Unit: the native build, its unit and layer tests"
    "page      Page: the WebAssembly build"
    "native    Native: build, unit, end-to-end and page tests"
    "sanitizer Sanitizer: ASan + UBSan build and tests"
    "windows   Windows: build and tests under wine"
    "fuzz      Fuzz: the libFuzzer targets on their corpus"
    "package   Package: built twice to one file, checked, installed"
    "arm64     arm64: the package and the libretro core cross-built, their tests under qemu"
)
FULL_PHASES=(format page native sanitizer windows fuzz package arm64)
QUICK_PHASES=(format unit)
# The builds no phase waits for yet, one at a time in this order at a low
# priority, beside the native build and its tests: first those whose tests
# are longest.
BUILD_TURNS=(arm64 sanitizer windows package fuzz)

test_packages() {
    # shellcheck disable=SC2046
    install "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" \
        "${WINDOWS_PACKAGES[@]}" "${LIBRETRO_PACKAGES[@]}" $(node_packages)
    install_bare "${ARM64_PACKAGES[@]}" "${FLATPAK_PACKAGES[@]}"
}
test_packages_quick() { install "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${LIBRETRO_PACKAGES[@]}"; }
test_format() { check_format; }
test_unit() {
    once native native_build
    ctest --test-dir build --label-regex '^(unit|layers)$' --output-on-failure --no-tests=error -j "$(nproc)"
}
test_page() { once page page_for_tests; }
test_native() {
    once native native_build
    once page page_for_tests
    unit_tests build
}
test_sanitizer() {
    build_turn sanitizer
    in_background build build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVUNE_SANITIZE=ON -DTARVUNE_TESTS=ON \
        -DTARVUNE_BENCH=OFF -DTARVUNE_WEB_BUILD= -DTARVUNE_LIBRETRO=ON
    built sanitizer
    unit_tests build-sanitize
}
test_windows() {
    build_turn windows
    in_background windows_build build-windows-test -DTARVUNE_TESTS=ON -DTARVUNE_BENCH=OFF -DTARVUNE_NATIVE_BUILD="$PWD/build" \
        -DTARVUNE_LIBRETRO=ON
    built windows
    once native native_build
    windows_tests build-windows-test
}
test_fuzz() {
    build_turn fuzz
    in_background fuzz_build
    built fuzz
    in_background unit_tests build-fuzz
}
test_package() {
    local deb again
    build_turn package
    deb=$(in_background package build-package)
    # One source, one package: a clean build in another folder is the same file.
    rm -rf build-package-again
    again=$(in_background package build-package-again)
    built package
    sha256sum "$deb" "$again"
    cmp "$deb" "$again" || { echo "FAIL: two builds of the same source gave two packages" >&2; exit 1; }
    tests/package/install_test.sh "$deb"
}
test_arm64() {
    local dir
    build_turn arm64
    dir=$(dirname "$(in_background package build-package-arm64 arm64)")
    in_background cmake --build "$dir" --target tarvune_tests tarvune_program_tests
    in_background libretro_arm64 -DTARVUNE_TESTS=ON -DTARVUNE_NATIVE_BUILD="$PWD/build" >/dev/null
    built arm64
    once native native_build
    step "arm64: the tests under qemu"
    in_background arm64_tests "$dir" "$PWD/build/tarvune"
    in_background ctest --test-dir build-libretro-arm64 --tests-regex '^(LibretroCore[A-Za-z]*|libretro)\.' \
        --output-on-failure --no-tests=error -j "$(nproc)"
}

# The comment at the top of this file, and the test phases.
help() {
    . tests/phases.sh
    sed -n '2,/^# Each command/{/^# Each command/q;s/^# \{0,1\}//p}' "$0"
    echo "The test phases (./tarvune.sh test PHASE...):"
    for line in "${TEST_PHASES[@]}"; do
        [[ " ${FULL_PHASES[*]} " == *" ${line%% *} "* ]] && printf '  %s\n' "$line"
    done
    echo "and --quick: $(phase_title format | sed 's/:.*//'), $(phase_title unit)"
}

case "${1:-}" in
play)
    install "${PLAY_PACKAGES[@]}"
    build build-play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVUNE_SANITIZE=OFF -DTARVUNE_TESTS=OFF -DTARVUNE_BENCH=OFF
    shift
    exec ./build-play/tarvune "$@"
    ;;
web)
    # shellcheck disable=SC2046
    install "${WEB_PACKAGES[@]}" $(node_packages)
    build_page
    [ "${2:-}" = --zip ] && { page_zip; exit; }
    exec node platform/web/serve.mjs build-web/page "${2:-8000}"
    ;;
test)
    shift
    . tests/phases.sh  # the scheduler
    case "${1:-}" in
    --quick) run_phases test_packages_quick "${QUICK_PHASES[@]}" ;;
    -h | --help) help ;;
    "") run_phases test_packages "${FULL_PHASES[@]}" ;;
    *)
        for name in "$@"; do
            [[ " ${FULL_PHASES[*]} " == *" $name "* ]] || { echo "no test phase '$name'; there are: ${FULL_PHASES[*]}" >&2; exit 2; }
        done
        # shellcheck disable=SC2046
        run_phases test_packages $(for name in "${FULL_PHASES[@]}"; do [[ " $* " != *" $name "* ]] || echo "$name"; done)
        ;;
    esac
    ;;
libretro)
    install "${PLAY_PACKAGES[@]}" "${LIBRETRO_PACKAGES[@]}"
    case "${2:-}" in
    "") libretro_build build-libretro ;;
    arm64)
        install_bare "${ARM64_PACKAGES[@]}"
        libretro_arm64
        ;;
    windows)
        install "${WINDOWS_PACKAGES[@]}"
        sdl2=$(windows_sdl2)
        libretro_build build-libretro-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/packaging/windows/toolchain.cmake" \
            -DSDL2_DIR="$sdl2/lib/cmake/SDL2"
        ;;
    *)
        echo "usage: $0 libretro [arm64 | windows]" >&2
        exit 2
        ;;
    esac
    ;;
package)
    case "${2:-} ${3:-}" in
    " ")
        install "${PLAY_PACKAGES[@]}" dpkg-dev
        package build-package
        ;;
    "--arch arm64")
        install "${PLAY_PACKAGES[@]}"
        install_bare "${ARM64_PACKAGES[@]}"
        package build-package-arm64 arm64
        ;;
    *)
        echo "usage: $0 package [--arch arm64]" >&2
        exit 2
        ;;
    esac
    ;;
windows)
    install "${WINDOWS_PACKAGES[@]}"
    windows_build build-windows -DTARVUNE_TESTS=OFF -DTARVUNE_BENCH=OFF
    ls "$PWD"/build-windows/tarvune-*-windows-x64.zip
    ;;
portmaster)
    case "${2:-}" in
    "" | test) ;;
    *)
        echo "usage: $0 portmaster [test]" >&2
        exit 2
        ;;
    esac
    install "${PLAY_PACKAGES[@]}"
    install_bare "${PORTMASTER_PACKAGES[@]}"
    zip=$(portmaster_build)
    if [ "${2:-}" = test ]; then
        build build-play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVUNE_SANITIZE=OFF -DTARVUNE_TESTS=OFF -DTARVUNE_BENCH=OFF
        portmaster_tests "$zip" "$PWD/build-play/tarvune"
    fi
    echo "$zip"
    ;;
release)
    release
    ;;
bench)
    install "${PLAY_PACKAGES[@]}" libbenchmark-dev libx11-dev libxdamage-dev libxtst-dev xvfb xdotool x11-utils openbox
    build build-bench -DCMAKE_BUILD_TYPE=Release -DTARVUNE_SANITIZE=OFF -DTARVUNE_TESTS=OFF -DTARVUNE_BENCH=ON
    bench/run.sh build-bench "${2:-5}"
    ;;
fuzz)
    install "${PLAY_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    fuzz_build
    fuzz "${2:-300}"
    ;;
-h | --help | help) help ;;
*)
    echo "usage: $0 play [OPTION]... | web [PORT | --zip] | test [--quick | PHASE...] | package [--arch arm64] | windows | libretro [arm64 | windows] | portmaster [test] | release | bench [runs] | fuzz [SECONDS] | --help" >&2
    exit 2
    ;;
esac
